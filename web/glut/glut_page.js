// GLUT for the browser, the page's side (an emscripten --js-library): the
// <canvas> (id "canvas", or Module.canvas) as the one window, its keyboard
// and mouse events delivered to the C side (glut_window.c, glut_menu.c) with
// their modifiers, the animation frames that run the display and idle
// callbacks, and GLUT's pop-up menus as HTML menus.
//
// Once the program has ended (exit, or a return from main), nothing more is
// drawn and no event reaches it.

var SpheresGlutPage = {
  $SpheresGlut__deps: ['$handleException'],
  $SpheresGlut: {
    canvas: null,
    context2d: null,
    started: false,
    frameAsked: false,
    reshapePending: true,
    buttons: 0,            // the buttons held, one bit each, that went to the mouse callback
    pointer: [0, 0],       // the pointer's last place in the window
    menus: {},             // menu id -> [{label, value}]
    attached: [0, 0, 0],   // button -> menu id
    menuElement: null,

    // GLUT's special keys, by KeyboardEvent.key.
    specialKeys: {
      F1: 1, F2: 2, F3: 3, F4: 4, F5: 5, F6: 6, F7: 7, F8: 8, F9: 9, F10: 10, F11: 11, F12: 12,
      ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103, PageUp: 104,
      PageDown: 105, Home: 106, End: 107, Insert: 108
    },
    // Keys that GLUT delivers as characters but the DOM names.
    namedKeys: {Enter: 13, Escape: 27, Backspace: 8, Tab: 9, Delete: 127},

    ended: function() {
      return ABORT || runtimeExited;
    },

    // Runs C code from an event: an exit inside ends the program quietly
    // (the page's Module.onExit reports it); any other error is the page's.
    call: function(run) {
      if (SpheresGlut.ended()) return;
      try {
        run();
      } catch (e) {
        handleException(e);
      }
      if (SpheresGlut.ended()) SpheresGlut.closeMenu();
    },

    modifiers: function(e) {
      return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
    },

    // The event's place in the window's pixels, the top left pixel (0, 0).
    place: function(e) {
      var canvas = SpheresGlut.canvas, box = canvas.getBoundingClientRect();
      var x = (e.clientX - box.left - canvas.clientLeft) * canvas.width / (canvas.clientWidth || 1);
      var y = (e.clientY - box.top - canvas.clientTop) * canvas.height / (canvas.clientHeight || 1);
      SpheresGlut.pointer = [Math.floor(x), Math.floor(y)];
      return SpheresGlut.pointer;
    },

    requestFrame: function() {
      if (SpheresGlut.frameAsked || !SpheresGlut.started || SpheresGlut.ended()) return;
      SpheresGlut.frameAsked = true;
      // Looked up at each call, so that a page (or a test) may wrap it.
      window.requestAnimationFrame(SpheresGlut.frame);
    },

    frame: function() {
      SpheresGlut.frameAsked = false;
      var again = 0;
      SpheresGlut.call(function() {
        if (SpheresGlut.reshapePending) {
          SpheresGlut.reshapePending = false;
          _spheresGlutReshape(SpheresGlut.canvas.width, SpheresGlut.canvas.height);
        }
        again = _spheresGlutFrame();
      });
      if (again) SpheresGlut.requestFrame();
    },

    resized: function() {
      SpheresGlut.reshapePending = true;
      SpheresGlut.requestFrame();
    },

    // The character GLUT delivers for a key, or -1.  CTRL with a letter or
    // one of @[\]^_ gives the control character, as X and Windows do.
    character: function(e) {
      if (e.key in SpheresGlut.namedKeys) return SpheresGlut.namedKeys[e.key];
      if (e.key.length !== 1) return -1;
      var code = e.key.charCodeAt(0);
      if (code > 255) return -1;
      if (e.ctrlKey && ((code >= 64 && code <= 95) || (code >= 97 && code <= 122))) code &= 31;
      return code;
    },

    onKeyDown: function(e) {
      if (SpheresGlut.ended()) return;
      var place = SpheresGlut.pointer, modifiers = SpheresGlut.modifiers(e);
      var special = SpheresGlut.specialKeys[e.key];
      if (special) {
        // The function keys keep their browser meaning (reload, developer tools).
        if (special > 12) e.preventDefault();
        SpheresGlut.call(function() {
          _spheresGlutSpecial(special, place[0], place[1], modifiers);
        });
        return;
      }
      var key = SpheresGlut.character(e);
      if (key < 0) return;
      if (key !== 9) e.preventDefault(); // Tab still moves the focus
      SpheresGlut.call(function() {
        _spheresGlutKeyboard(key, place[0], place[1], modifiers);
      });
    },

    onMouseDown: function(e) {
      if (SpheresGlut.ended()) return;
      e.preventDefault(); // no text selection, no middle-button scrolling
      SpheresGlut.canvas.focus();
      if (SpheresGlut.menuElement) {
        SpheresGlut.closeMenu();
        return;
      }
      var button = e.button, bit = 1 << button;
      if (button > 2) return;
      var place = SpheresGlut.place(e), modifiers = SpheresGlut.modifiers(e);
      if (SpheresGlut.attached[button]) {
        SpheresGlut.openMenu(SpheresGlut.attached[button], e.pageX, e.pageY);
        return;
      }
      if (SpheresGlut.buttons & bit) return;
      SpheresGlut.buttons |= bit;
      SpheresGlut.call(function() {
        _spheresGlutMouse(button, 0, place[0], place[1], modifiers);
      });
    },

    // Motion and release are followed over the whole page while a button is
    // held, as a window system grabs the pointer for the window pressed.
    onMouseMove: function(e) {
      if (e.target === SpheresGlut.canvas || SpheresGlut.buttons) SpheresGlut.place(e);
      if (!SpheresGlut.buttons || SpheresGlut.ended()) return;
      var place = SpheresGlut.pointer, modifiers = SpheresGlut.modifiers(e);
      SpheresGlut.call(function() {
        _spheresGlutMotion(place[0], place[1], modifiers);
      });
    },

    onMouseUp: function(e) {
      var button = e.button, bit = 1 << button;
      if (button > 2 || !(SpheresGlut.buttons & bit)) return;
      SpheresGlut.buttons &= ~bit;
      var place = SpheresGlut.place(e), modifiers = SpheresGlut.modifiers(e);
      SpheresGlut.call(function() {
        _spheresGlutMouse(button, 1, place[0], place[1], modifiers);
      });
    },

    openMenu: function(menu, pageX, pageY) {
      var element = document.createElement('div');
      element.className = 'glut-menu';
      element.setAttribute('role', 'menu');
      element.style.cssText = 'position:absolute;z-index:10;display:flex;flex-direction:column;' +
          'min-width:8em;padding:2px;background:#f4f4f4;border:1px solid #888;' +
          'box-shadow:2px 2px 4px rgba(0,0,0,.3);font:14px sans-serif';
      element.style.left = pageX + 'px';
      element.style.top = pageY + 'px';
      (SpheresGlut.menus[menu] || []).forEach(function(entry) {
        var item = document.createElement('button');
        item.type = 'button';
        item.className = 'glut-menu-entry';
        item.setAttribute('role', 'menuitem');
        item.textContent = entry.label;
        item.style.cssText = 'text-align:left;border:0;background:none;padding:4px 12px;font:inherit';
        item.addEventListener('click', function() {
          SpheresGlut.closeMenu();
          SpheresGlut.call(function() {
            _spheresGlutMenuChosen(menu, entry.value);
          });
        });
        element.appendChild(item);
      });
      document.body.appendChild(element);
      SpheresGlut.menuElement = element;
    },

    closeMenu: function() {
      var element = SpheresGlut.menuElement;
      if (!element) return;
      SpheresGlut.menuElement = null;
      element.remove();
      if (!SpheresGlut.ended()) SpheresGlut.canvas.focus();
    },

    // While the menu is up: Escape or a press elsewhere closes it, and the
    // browser's own context menu stays away.
    onDocumentMouseDown: function(e) {
      var element = SpheresGlut.menuElement;
      if (element && !element.contains(e.target) && e.target !== SpheresGlut.canvas)
        SpheresGlut.closeMenu();
    },
    onDocumentKeyDown: function(e) {
      if (SpheresGlut.menuElement && e.key === 'Escape') {
        e.preventDefault();
        e.stopPropagation();
        SpheresGlut.closeMenu();
      }
    },
    onContextMenu: function(e) {
      var element = SpheresGlut.menuElement;
      if (e.target === SpheresGlut.canvas || (element && element.contains(e.target)))
        e.preventDefault();
    },

    listen: function(canvas) {
      if (!canvas.hasAttribute('tabindex')) canvas.tabIndex = 0;
      canvas.addEventListener('keydown', SpheresGlut.onKeyDown);
      canvas.addEventListener('mousedown', SpheresGlut.onMouseDown);
      window.addEventListener('mousemove', SpheresGlut.onMouseMove);
      window.addEventListener('mouseup', SpheresGlut.onMouseUp);
      document.addEventListener('mousedown', SpheresGlut.onDocumentMouseDown, true);
      document.addEventListener('keydown', SpheresGlut.onDocumentKeyDown, true);
      document.addEventListener('contextmenu', SpheresGlut.onContextMenu, true);
      // A new size, set on the canvas itself or given it by the page's
      // layout (a CSS box that differs from its width and height, which then
      // follow it: one pixel per CSS pixel), reaches the reshape callback.
      new MutationObserver(SpheresGlut.resized)
          .observe(canvas, {attributes: true, attributeFilter: ['width', 'height']});
      if (typeof ResizeObserver === 'function') {
        new ResizeObserver(function() {
          var width = Math.round(canvas.clientWidth), height = Math.round(canvas.clientHeight);
          if (width > 0 && height > 0 && (width !== canvas.width || height !== canvas.height)) {
            canvas.width = width;
            canvas.height = height;
          }
        }).observe(canvas);
      }
    },

    fail: function(message) {
      var status = document.getElementById('status');
      if (status) status.textContent = message;
    }
  },

  spheres_glut_open__deps: ['$SpheresGlut'],
  spheres_glut_open: function(title, width, height) {
    var canvas = Module['canvas'] || document.getElementById('canvas');
    document.title = UTF8ToString(title);
    canvas.width = width;
    canvas.height = height;
    SpheresGlut.canvas = canvas;
    SpheresGlut.context2d = canvas.getContext('2d');
    if (!SpheresGlut.context2d) {
      SpheresGlut.fail('The canvas has no 2D context: it is already in use by other drawing.');
      return;
    }
    SpheresGlut.listen(canvas);
    canvas.focus();
  },

  spheres_glut_start__deps: ['$SpheresGlut'],
  spheres_glut_start: function() {
    SpheresGlut.started = true;
    SpheresGlut.requestFrame();
  },

  spheres_glut_request_frame__deps: ['$SpheresGlut'],
  spheres_glut_request_frame: function() {
    SpheresGlut.requestFrame();
  },

  spheres_glut_present__deps: ['$SpheresGlut'],
  spheres_glut_present: function(pixels, width, height) {
    var context = SpheresGlut.context2d;
    if (!context) return;
    var rgba = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    context.putImageData(new ImageData(rgba, width, height), 0, 0);
  },

  spheres_glut_elapsed_ms: function() {
    return performance.now();
  },

  spheres_glut_fail__deps: ['$SpheresGlut'],
  spheres_glut_fail: function(message) {
    SpheresGlut.fail(UTF8ToString(message));
  },

  spheres_glut_menu_add__deps: ['$SpheresGlut'],
  spheres_glut_menu_add: function(menu, label, value) {
    (SpheresGlut.menus[menu] = SpheresGlut.menus[menu] || [])
        .push({label: UTF8ToString(label), value: value});
  },

  spheres_glut_menu_attach__deps: ['$SpheresGlut'],
  spheres_glut_menu_attach: function(button, menu) {
    if (button >= 0 && button <= 2) SpheresGlut.attached[button] = menu;
  }
};

mergeInto(LibraryManager.library, SpheresGlutPage);
