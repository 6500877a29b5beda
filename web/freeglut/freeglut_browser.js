// freeglut in a web page, the page's side (an emscripten --js-library): a
// <canvas> for each window, the canvases' events queued for freeglut's
// loop (fg_main_browser.c), the animation frames that run the loop's turns,
// and what a window system does for freeglut (titles, cursors, sizes, full
// screen) done with the DOM.
//
// Top-level windows go on the page in the order they are made, the first
// one on the page's <canvas id="canvas"> (or Module.canvas) where there is
// one; each sits in a <div class="glut-window">, which also holds its
// sub-windows.  Menus are canvases of their own over the page, at page
// coordinates, which are freeglut's screen coordinates here.
//
// Once the program has ended (exit, a return from main, the end of the
// loop), nothing more is drawn and no event reaches it.

var FreeglutBrowser = {
  $FG__deps: ['$handleException'],
  $FG: {
    windows: {},           // identifier -> {canvas, box, context, parent, isMenu, size}
    firstWindow: 0,        // the first top-level window: its title is the page's
    lastBox: null,         // the box of the last top-level window put on the page
    started: false,
    turnAsked: false,
    timer: null,           // a turn asked for after a timer's delay
    keysDown: {},          // KeyboardEvent.code -> the key its press delivered
    latched: 0,            // modifiers the page holds for the next key or click (Module.glut.latch)
    keyWindow: 0,          // the window keys go to: the last one pressed or typed in
    touch: null,           // a touch not yet a drag, a tap or a long press

    // freeglut's event types (fg_page_browser.h).
    KEY_DOWN: 0, KEY_UP: 1, SPECIAL_DOWN: 2, SPECIAL_UP: 3, BUTTON_DOWN: 4, BUTTON_UP: 5,
    MOTION: 6, ENTER: 7, LEAVE: 8, CONFIGURE: 9, SHOWN: 10,

    // GLUT's special keys by KeyboardEvent.key, as X11 names them.
    specialKeys: {
      F1: 1, F2: 2, F3: 3, F4: 4, F5: 5, F6: 6, F7: 7, F8: 8, F9: 9, F10: 10, F11: 11, F12: 12,
      ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103, PageUp: 104,
      PageDown: 105, Home: 106, End: 107, Insert: 108, NumLock: 109, Clear: 110
    },
    // A modifier key pressed alone: GLUT_KEY_SHIFT_L ... GLUT_KEY_SUPER_R, by
    // its left (location 1) or right (2) place on the keyboard.
    modifierKeys: {Shift: 112, Control: 114, Alt: 116, Meta: 118, OS: 118},
    modifierBits: {Shift: 1, Control: 2, Alt: 4},
    // Keys that are characters to GLUT but that the DOM names.
    namedKeys: {Enter: 13, Escape: 27, Backspace: 8, Tab: 9, Delete: 127},
    // GLUT's cursors (GLUT_CURSOR_*) as CSS cursors.
    cursors: [
      'default', 'default', 'pointer', 'not-allowed', 'help', 'progress', 'crosshair', 'wait',
      'text', 'crosshair', 'ns-resize', 'ew-resize', 'n-resize', 's-resize', 'w-resize',
      'e-resize', 'nw-resize', 'ne-resize', 'se-resize', 'sw-resize'
    ],

    ended: function() {
      return ABORT || runtimeExited;
    },

    // Runs C code from the page: an exit inside ends the program (the
    // page's Module.onExit says so); any other error is the page's.
    call: function(run) {
      if (FG.ended()) return;
      try {
        run();
      } catch (e) {
        handleException(e);
      }
    },

    askTurn: function() {
      if (!FG.started || FG.turnAsked || FG.ended()) return;
      if (FG.timer !== null) {
        clearTimeout(FG.timer);
        FG.timer = null;
      }
      FG.turnAsked = true;
      // Looked up at each call, so that a page (or a test) may wrap it.
      window.requestAnimationFrame(FG.turn);
    },

    turn: function() {
      FG.turnAsked = false;
      FG.call(function() {
        _fgBrowserTurn();
      });
    },

    queue: function(type, id, x, y, pageX, pageY, code, modifiers, repeat) {
      if (FG.ended()) return;
      FG.call(function() {
        _fgBrowserQueueEvent(type, id, x, y, pageX, pageY, code, modifiers, repeat ? 1 : 0);
      });
      FG.askTurn();
    },

    takes: function(id, what) {
      var takes = 0;
      FG.call(function() {
        takes = _fgBrowserWindowTakes(id, what);
      });
      return takes;
    },

    // The event's place in the window's pixels, the top left pixel (0, 0).
    place: function(win, e) {
      var canvas = win.canvas, box = canvas.getBoundingClientRect();
      var x = (e.clientX - box.left - canvas.clientLeft) * canvas.width / (canvas.clientWidth || 1);
      var y = (e.clientY - box.top - canvas.clientTop) * canvas.height / (canvas.clientHeight || 1);
      return [Math.floor(x), Math.floor(y), Math.floor(e.pageX), Math.floor(e.pageY)];
    },

    // SHIFT (or Caps Lock, as X11 reads it), CTRL, ALT as GLUT_ACTIVE_*.
    modifiers: function(e) {
      var caps = e.getModifierState && e.getModifierState('CapsLock');
      return (e.shiftKey || caps ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | FG.latched;
    },

    // Modifiers latched by the page last for one key or one click or drag:
    // the page hears when they have been used (Module.onGlutLatchUsed).
    latchUsed: function() {
      if (!FG.latched) return;
      FG.latched = 0;
      if (typeof Module['onGlutLatchUsed'] === 'function') Module['onGlutLatchUsed']();
    },

    // The key as GLUT delivers it: {special: code} or {character: code}, or
    // null for keys GLUT has no name for.
    key: function(e) {
      if (e.key in FG.modifierKeys)
        return {special: FG.modifierKeys[e.key] + (e.location === 2 ? 1 : 0)};
      if (e.key === 'Delete' && e.code === 'NumpadDecimal') return {special: 111};
      if (e.key in FG.specialKeys) return {special: FG.specialKeys[e.key]};
      if (e.key in FG.namedKeys) return {character: FG.namedKeys[e.key]};
      if (e.key.length !== 1) return null;
      var code = e.key.charCodeAt(0);
      if (code > 255) return null;
      // A SHIFT the page latched types a capital, as a held one does.
      if ((FG.latched & 1) && code >= 97 && code <= 122) code -= 32;
      // CTRL with a letter or one of @[\]^_ gives the control character.
      var ctrl = e.ctrlKey || (FG.latched & 2);
      if (ctrl && ((code >= 64 && code <= 95) || (code >= 97 && code <= 122))) code &= 31;
      return {character: code};
    },

    onKey: function(id, e) {
      var win = FG.windows[id];
      if (!win || FG.ended()) return;
      var down = e.type === 'keydown', key;
      if (down) {
        key = FG.key(e);
        if (key) FG.keysDown[e.code] = key;
      } else {
        // A release delivers what its press delivered.
        key = FG.keysDown[e.code] || FG.key(e);
        delete FG.keysDown[e.code];
      }
      if (!key) return;
      var modifiers = FG.modifiers(e);
      // A modifier key's own event comes with the state from before it, as
      // on X11: not yet held at the press, still held at the release.
      if (e.key in FG.modifierBits) {
        if (down)
          modifiers &= ~FG.modifierBits[e.key];
        else
          modifiers |= FG.modifierBits[e.key];
      }
      var special = 'special' in key;
      // The program takes the key from the browser, but for Tab (the focus
      // moves on) and the function keys (reload, developer tools).
      if (FG.takes(id, special ? 1 : 0) && key.character !== 9 && !(special && key.special <= 12))
        e.preventDefault();
      var type = special ? (down ? FG.SPECIAL_DOWN : FG.SPECIAL_UP) : (down ? FG.KEY_DOWN : FG.KEY_UP);
      FG.keyWindow = id;
      FG.queue(type, id, win.pointer[0], win.pointer[1], win.pointer[2], win.pointer[3],
               special ? key.special : key.character, modifiers, down && e.repeat);
      if (!down && !(e.key in FG.modifierBits)) FG.latchUsed();
    },

    // A key pressed and released by the page (an on-screen key), as the
    // keyboard's would be: KeyboardEvent.key names it.  Capitals come with
    // SHIFT, as typed.
    pressKey: function(name) {
      var id = FG.windows[FG.keyWindow] ? FG.keyWindow : FG.firstWindow;
      if (!FG.windows[id]) return;
      var shift = name.length === 1 && name >= 'A' && name <= 'Z';
      ['keydown', 'keyup'].forEach(function(type) {
        FG.onKey(id, {type: type, key: name, code: 'Page' + name, location: 0, repeat: false,
                      shiftKey: shift, ctrlKey: false, altKey: false,
                      preventDefault: function() {}});
      });
    },

    // DOM buttons (0 left, 1 middle, 2 right, 3 back, 4 forward) as X11
    // numbers them from 0 for GLUT (the wheel is 3 to 6); and the buttons
    // held (MouseEvent.buttons) as one bit each of GLUT's numbers.
    button: function(domButton) {
      return [0, 1, 2, 7, 8][domButton];
    },
    held: function(buttons) {
      return (buttons & 1 ? 1 : 0) | (buttons & 4 ? 2 : 0) | (buttons & 2 ? 4 : 0);
    },

    // A press on a window's canvas, by any pointer: no text selection, no
    // middle-button scrolling; the keyboard goes to the window pressed (a
    // menu takes no keys: the keyboard stays with the window that opened
    // it, as on X11, where the menu never has the focus); and the window
    // keeps the pointer until the release, as an X server grabs it for the
    // window pressed.
    pressed: function(id, win, e) {
      e.preventDefault();
      if (!win.isMenu) {
        win.canvas.focus({preventScroll: true});
        FG.keyWindow = id;
      }
      if (win.canvas.setPointerCapture) win.canvas.setPointerCapture(e.pointerId);
    },

    // A touch is the left button, but for the time it takes to tell what it
    // is: a press held still for half a second is the right button's click
    // (a long press opens a menu there, as on a phone), a tap a left click,
    // and a touch that moves a left drag from where it began.
    LONG_PRESS_MS: 500,
    TOUCH_SLOP: 8,          // CSS pixels a touch moves before it is a drag
    onTouch: function(id, e) {
      var win = FG.windows[id], touch = FG.touch;
      var place = FG.place(win, e), modifiers = FG.modifiers(e);
      var click = function(button, at) {
        FG.queue(FG.BUTTON_DOWN, id, at[0], at[1], at[2], at[3], button, touch.modifiers, false);
        FG.queue(FG.BUTTON_UP, id, at[0], at[1], at[2], at[3], button, touch.modifiers, false);
        FG.latchUsed();
      };
      switch (e.type) {
        case 'pointerdown':
          FG.pressed(id, win, e);
          touch = FG.touch = {id: id, at: place, client: [e.clientX, e.clientY],
                              modifiers: modifiers, dragging: false, done: false};
          touch.timer = setTimeout(function() {
            if (FG.touch !== touch || touch.dragging) return;
            touch.done = true;
            click(2, touch.at);
          }, FG.LONG_PRESS_MS);
          return;
        case 'pointermove':
          if (!touch || touch.id !== id || touch.done) return;
          if (!touch.dragging) {
            if (Math.hypot(e.clientX - touch.client[0], e.clientY - touch.client[1]) < FG.TOUCH_SLOP)
              return;
            clearTimeout(touch.timer);
            touch.dragging = true;
            FG.queue(FG.BUTTON_DOWN, id, touch.at[0], touch.at[1], touch.at[2], touch.at[3], 0,
                     touch.modifiers, false);
          }
          win.pointer = place;
          FG.queue(FG.MOTION, id, place[0], place[1], place[2], place[3], 1, touch.modifiers, false);
          return;
        case 'pointerup':
        case 'pointercancel':
          if (!touch || touch.id !== id) return;
          clearTimeout(touch.timer);
          FG.touch = null;
          win.pointer = place;
          if (touch.dragging) {
            FG.queue(FG.BUTTON_UP, id, place[0], place[1], place[2], place[3], 0, touch.modifiers,
                     false);
            FG.latchUsed();
          } else if (!touch.done && e.type === 'pointerup') {
            click(0, touch.at);
          }
          return;
      }
    },

    onPointer: function(id, e) {
      var win = FG.windows[id];
      if (!win || FG.ended() || !e.isPrimary) return;
      if (e.pointerType === 'touch' && e.type !== 'pointerenter' && e.type !== 'pointerleave')
        return FG.onTouch(id, e);
      var place = FG.place(win, e), modifiers = FG.modifiers(e);
      win.pointer = place;
      var pressOrRelease = function(down, button) {
        if (button === undefined) return;
        FG.queue(down ? FG.BUTTON_DOWN : FG.BUTTON_UP, id, place[0], place[1], place[2], place[3],
                 button, modifiers, false);
      };
      switch (e.type) {
        case 'pointerdown':
          FG.pressed(id, win, e);
          win.buttons = e.buttons;
          pressOrRelease(true, FG.button(e.button));
          break;
        case 'pointerup':
        case 'pointercancel':
          win.buttons = e.buttons;
          pressOrRelease(false, FG.button(e.button < 0 ? 0 : e.button));
          if (!e.buttons) FG.latchUsed();
          break;
        case 'pointermove':
          if (e.button >= 0) {
            // Another button pressed or released while one is held.
            pressOrRelease((e.buttons & ~win.buttons) !== 0, FG.button(e.button));
            win.buttons = e.buttons;
            break;
          }
          var held = FG.held(e.buttons);
          var moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
          if (!moves.length) moves = [e];
          moves.forEach(function(move) {
            var at = FG.place(win, move);
            FG.queue(FG.MOTION, id, at[0], at[1], at[2], at[3], held, modifiers, false);
          });
          break;
        case 'pointerenter':
        case 'pointerleave':
          FG.queue(e.type === 'pointerenter' ? FG.ENTER : FG.LEAVE, id, place[0], place[1],
                   place[2], place[3], 0, modifiers, false);
          break;
      }
    },

    // One wheel event is one step of the wheel: buttons 3 (up) and 4 (down),
    // 5 and 6 sideways, each pressed and released, as X11 reports them.
    onWheel: function(id, e) {
      var win = FG.windows[id];
      if (!win || FG.ended()) return;
      var button = e.deltaY < 0 ? 3 : e.deltaY > 0 ? 4 : e.deltaX < 0 ? 5 : e.deltaX > 0 ? 6 : -1;
      if (button < 0) return;
      if (FG.takes(id, 2)) e.preventDefault(); // the program's, not the page's scrolling
      var place = FG.place(win, e), modifiers = FG.modifiers(e);
      FG.queue(FG.BUTTON_DOWN, id, place[0], place[1], place[2], place[3], button, modifiers, false);
      FG.queue(FG.BUTTON_UP, id, place[0], place[1], place[2], place[3], button, modifiers, false);
    },

    listen: function(id, canvas) {
      ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'pointerenter', 'pointerleave']
          .forEach(function(type) {
            canvas.addEventListener(type, function(e) {
              FG.onPointer(id, e);
            });
          });
      canvas.addEventListener('wheel', function(e) {
        FG.onWheel(id, e);
      }, {passive: false});
      canvas.addEventListener('keydown', function(e) {
        FG.onKey(id, e);
      });
      canvas.addEventListener('keyup', function(e) {
        FG.onKey(id, e);
      });
      // A window has no browser menu: the right button is the program's.
      canvas.addEventListener('contextmenu', function(e) {
        e.preventDefault();
      });
    },

    // A top-level window's box follows the page's layout: a new CSS size of
    // its canvas (the page's style, full screen) becomes the window's size,
    // one pixel per CSS pixel.
    followLayout: function(id, win) {
      if (typeof ResizeObserver !== 'function') return;
      new ResizeObserver(function() {
        var canvas = win.canvas;
        var width = Math.round(canvas.clientWidth), height = Math.round(canvas.clientHeight);
        if (width <= 0 || height <= 0 || (width === canvas.width && height === canvas.height)) return;
        canvas.width = width;
        canvas.height = height;
        FG.queue(FG.CONFIGURE, id, 0, 0, 0, 0, width, height, false);
      }).observe(win.canvas);
    },

    // The page's own canvas, in a box of its own unless the page gave it one.
    pageCanvas: function() {
      var canvas = Module['canvas'] || document.getElementById('canvas');
      if (!canvas || canvas.dataset.glutWindow) return null;
      var box = canvas.parentElement;
      if (!box || !box.classList.contains('glut-window')) {
        box = document.createElement('div');
        box.className = 'glut-window';
        canvas.parentNode.insertBefore(box, canvas);
        box.appendChild(canvas);
      }
      return {canvas: canvas, box: box};
    },

    open: function(id, parentId, isMenu, x, y, width, height, title) {
      var made = !parentId && !isMenu ? FG.pageCanvas() : null, canvas, box;
      if (made) {
        canvas = made.canvas;
        box = made.box;
      } else {
        canvas = document.createElement('canvas');
        box = document.createElement('div');
        box.appendChild(canvas);
        // Other windows' sizes are theirs, whatever the page's style says.
        canvas.style.width = width + 'px';
        canvas.style.height = height + 'px';
      }
      canvas.width = width;
      canvas.height = height;
      canvas.dataset.glutWindow = id;
      box.dataset.glutWindow = id;
      canvas.style.display = 'block';
      canvas.style.touchAction = 'none'; // a touch drags, it does not scroll or zoom
      // Not a menu's canvas: a click there would take the focus from the
      // window, and hidden once the entry is chosen, leave it to the body.
      if (!canvas.hasAttribute('tabindex') && !isMenu) canvas.tabIndex = 0;
      canvas.setAttribute('aria-label', title);
      var parent = FG.windows[parentId];
      if (isMenu) {
        box.className = 'glut-menu';
        box.style.position = 'absolute';
        box.style.zIndex = '1000';
        box.style.display = 'none';
        document.body.appendChild(box);
      } else if (parent) {
        box.className = 'glut-subwindow';
        box.style.position = 'absolute';
        box.style.left = x + 'px';
        box.style.top = y + 'px';
        parent.box.appendChild(box);
      } else {
        if (!made) {
          box.className = 'glut-window';
          var after = FG.lastBox;
          if (after && after.parentNode)
            after.parentNode.insertBefore(box, after.nextSibling);
          else
            document.body.appendChild(box);
        }
        if (getComputedStyle(box).position === 'static') box.style.position = 'relative';
        if (getComputedStyle(box).display === 'block') box.style.display = 'inline-block';
        FG.lastBox = box;
        if (!FG.firstWindow) {
          FG.firstWindow = id;
          document.title = title;
        }
      }
      var win = {canvas: canvas, box: box, context: canvas.getContext('2d'), isMenu: isMenu,
                 parent: parent || null, pointer: [0, 0, 0, 0], buttons: 0, parked: null,
                 display: isMenu ? 'block' : box.style.display};
      FG.windows[id] = win;
      if (!win.context) {
        Module['printErr']('The canvas of window ' + id + ' has no 2D context: it is in use by other drawing.');
        return;
      }
      FG.listen(id, canvas);
      if (!parent && !isMenu) {
        FG.followLayout(id, win);
        if (id === FG.firstWindow) canvas.focus({preventScroll: true});
      }
    },

    status: function(text) {
      if (typeof Module['onGlutFail'] === 'function')
        Module['onGlutFail'](text);
      else {
        var status = document.getElementById('status');
        if (status) status.textContent = text;
      }
    }
  },

  fgPageOpenWindow__deps: ['$FG'],
  fgPageOpenWindow: function(id, parentId, isMenu, x, y, width, height, title) {
    FG.open(id, parentId, isMenu, x, y, width, height, UTF8ToString(title));
  },

  // A window closed: the page's own canvas stays, with its last picture and
  // no more events; the others go.
  fgPageCloseWindow__deps: ['$FG'],
  fgPageCloseWindow: function(id) {
    var win = FG.windows[id];
    if (!win) return;
    delete FG.windows[id];
    var pageCanvas = win.canvas === (Module['canvas'] || document.getElementById('canvas'));
    if (pageCanvas) {
      var quiet = win.canvas.cloneNode(false);
      quiet.getContext('2d').drawImage(win.canvas, 0, 0);
      delete quiet.dataset.glutWindow;
      win.canvas.replaceWith(quiet);
      if (Module['canvas'] === win.canvas) Module['canvas'] = quiet;
      // Its sub-windows have gone already; the box stays for the page.
    } else {
      win.box.remove();
    }
  },

  fgPageSetTitle__deps: ['$FG'],
  fgPageSetTitle: function(id, title) {
    var win = FG.windows[id];
    title = UTF8ToString(title);
    if (win) win.canvas.setAttribute('aria-label', title);
    if (id === FG.firstWindow) document.title = title;
  },

  fgPageShowWindow__deps: ['$FG'],
  fgPageShowWindow: function(id, shown) {
    var win = FG.windows[id];
    if (win) win.box.style.display = shown ? win.display : 'none';
  },

  fgPageMoveWindow__deps: ['$FG'],
  fgPageMoveWindow: function(id, x, y) {
    var win = FG.windows[id];
    if (!win) return;
    win.box.style.left = x + 'px';
    win.box.style.top = y + 'px';
  },

  fgPageResizeWindow__deps: ['$FG'],
  fgPageResizeWindow: function(id, width, height) {
    var win = FG.windows[id];
    if (!win) return;
    win.canvas.width = width;
    win.canvas.height = height;
    win.canvas.style.width = width + 'px';
    win.canvas.style.height = height + 'px';
  },

  // Sub-windows and menus stack in their box's order: on top is last.
  fgPageRaiseWindow__deps: ['$FG'],
  fgPageRaiseWindow: function(id, onTop) {
    var win = FG.windows[id], box = win && win.box, parent = box && box.parentNode;
    if (!parent || box.classList.contains('glut-window')) return;
    if (onTop)
      parent.appendChild(box);
    else
      parent.insertBefore(box, win.isMenu ? parent.firstChild : parent.firstChild.nextSibling);
  },

  // Full screen through the Fullscreen API (the browser may refuse it
  // without a recent click or key); the window's size follows, and comes
  // back when the page leaves full screen.
  fgPageFullScreen__deps: ['$FG'],
  fgPageFullScreen: function(id, on) {
    var win = FG.windows[id];
    if (!win || !win.canvas.requestFullscreen) return;
    if (on) {
      win.parked = [win.canvas.width, win.canvas.height];
      var back = function() {
        if (document.fullscreenElement || !win.parked) return;
        document.removeEventListener('fullscreenchange', back);
        var size = win.parked;
        win.parked = null;
        win.canvas.width = size[0];
        win.canvas.height = size[1];
        FG.queue(FG.CONFIGURE, id, 0, 0, 0, 0, size[0], size[1], false);
      };
      document.addEventListener('fullscreenchange', back);
      win.canvas.requestFullscreen().catch(function(error) {
        document.removeEventListener('fullscreenchange', back);
        win.parked = null;
        Module['print']('Full screen refused: ' + error.message);
      });
    } else if (document.fullscreenElement === win.canvas) {
      document.exitFullscreen().catch(function() {});
    }
  },

  fgPageSetCursor__deps: ['$FG'],
  fgPageSetCursor: function(id, cursor) {
    var win = FG.windows[id];
    if (!win) return;
    // GLUT_CURSOR_INHERIT: the parent's (CSS inherits it), NONE, FULL_CROSSHAIR.
    win.box.style.cursor = cursor === 100 ? '' : cursor === 101 ? 'none' :
        cursor === 102 ? 'crosshair' : (FG.cursors[cursor] || '');
  },

  fgPagePresent__deps: ['$FG'],
  fgPagePresent: function(id, pixels, width, height) {
    var win = FG.windows[id];
    if (!win || !win.context) return;
    if (win.canvas.width !== width || win.canvas.height !== height) return; // a new size is on its way
    var rgba = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    win.context.putImageData(new ImageData(rgba, width, height), 0, 0);
  },

  fgPageWindowX__deps: ['$FG'],
  fgPageWindowX: function(id) {
    var win = FG.windows[id];
    return win ? Math.round(win.canvas.getBoundingClientRect().left + window.scrollX) : 0;
  },
  fgPageWindowY__deps: ['$FG'],
  fgPageWindowY: function(id) {
    var win = FG.windows[id];
    return win ? Math.round(win.canvas.getBoundingClientRect().top + window.scrollY) : 0;
  },

  fgPageWidth: function() {
    return Math.max(document.documentElement.scrollWidth, window.innerWidth);
  },
  fgPageHeight: function() {
    return Math.max(document.documentElement.scrollHeight, window.innerHeight);
  },

  fgPageNow: function() {
    return performance.now();
  },

  fgPageStartLoop__deps: ['$FG'],
  fgPageStartLoop: function() {
    FG.started = true;
    // What a page of its own may do through the same path as real input:
    // latch modifiers (GLUT_ACTIVE_SHIFT 1, CTRL 2, ALT 4) for the next key
    // or click or drag, and press keys (KeyboardEvent.key names).
    Module['glut'] = {
      latch: function(modifiers) {
        FG.latched = modifiers & 7;
      },
      pressKey: function(name) {
        FG.pressKey(name);
      }
    };
    // Hidden with its tab, a window hears of it as of being iconified.
    document.addEventListener('visibilitychange', function() {
      Object.keys(FG.windows).forEach(function(id) {
        var win = FG.windows[id];
        if (!win.isMenu && !win.box.classList.contains('glut-subwindow'))
          FG.queue(FG.SHOWN, +id, 0, 0, 0, 0, document.hidden ? 0 : 1, 0, false);
      });
    });
    FG.askTurn();
  },

  fgPageScheduleTurn__deps: ['$FG'],
  fgPageScheduleTurn: function(delay) {
    if (delay === 0) {
      FG.askTurn();
    } else if (delay > 0 && !FG.turnAsked) {
      if (FG.timer !== null) clearTimeout(FG.timer);
      FG.timer = setTimeout(function() {
        FG.timer = null;
        FG.askTurn();
      }, delay);
    }
  },

  fgPageFail__deps: ['$FG'],
  fgPageFail: function(message) {
    FG.status(UTF8ToString(message));
  }
};

mergeInto(LibraryManager.library, FreeglutBrowser);
