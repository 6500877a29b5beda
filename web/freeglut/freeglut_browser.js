// freeglut in a web page, the page's side (an emscripten --js-library): a
// <canvas> for each window, the canvases' events queued for freeglut's
// loop (fg_queue_browser.c), the animation frames that run the loop's turns,
// and what a window system does for freeglut (titles, cursors, sizes, full
// screen) done with the DOM.
//
// Top-level windows go on the page in the order they are made, the first
// one on the page's <canvas id="canvas"> (or Module.canvas) where there is
// one; each sits in a <div class="glut-window">, which also holds its
// sub-windows.  Menus are canvases of their own over the page, at page
// coordinates, which are freeglut's screen coordinates here.  On the GPU
// path the first top-level window's canvas is the one of Mesa's WebGL 2
// context, which shows the window's picture as Mesa draws it; every other
// canvas is 2D, given its window's pixels (FGPath).
//
// Once the program has ended (exit, a return from main, the end of the
// loop), nothing more is drawn and no event reaches it.
//
// The script is in sections, each one object of the library, the fgPage...
// functions C calls (fg_page_browser.h) with the section they belong to:
//   FGP        constants: the numbers C and the page exchange
//   FG         calling C: the state the sections share, C's entry points
//   FGKeys     keys: KeyboardEvents as GLUT's characters and special keys
//   FGPointer  pointer, touch and wheel: Pointer Events as GLUT's buttons
//   FGWindows  windows: canvases opened and closed, what a window system does
//   FGLoop     the loop: the animation frames that run freeglut's turns
//   FGPath     the path: the GPU (WebGL 2) or softpipe, chosen before main
//   FGApi      the page's API: Module.glut, and what the page hears

// -- Constants ---------------------------------------------------------------
// The protocol, under the names of fg_page_browser.h's table
// (FG_PAGE_PROTOCOL), GLUT's own where GLUT has one: the same names with the
// same values, or tests/unit/page_protocol_test.cpp fails.  The compiler
// reads them here, so that the tables of the sections below hold their
// values; the page has them as FGP.
var FGP = {
  // The input the page queues (fgBrowserQueueInput's type).
  FG_PAGE_KEY_DOWN: 0,
  FG_PAGE_KEY_UP: 1,
  FG_PAGE_SPECIAL_DOWN: 2,
  FG_PAGE_SPECIAL_UP: 3,
  FG_PAGE_BUTTON_DOWN: 4,
  FG_PAGE_BUTTON_UP: 5,
  FG_PAGE_MOTION: 6,
  FG_PAGE_ENTER: 7,
  FG_PAGE_LEAVE: 8,
  // What a window takes (fgBrowserWindowTakes).
  FG_PAGE_TAKES_KEYS: 0,
  FG_PAGE_TAKES_SPECIAL_KEYS: 1,
  FG_PAGE_TAKES_MOUSE: 2,
  // Buttons: GLUT's, then the wheel's and the others as X11 numbers them.
  GLUT_LEFT_BUTTON: 0,
  GLUT_MIDDLE_BUTTON: 1,
  GLUT_RIGHT_BUTTON: 2,
  FG_PAGE_WHEEL_UP: 3,
  FG_PAGE_WHEEL_DOWN: 4,
  FG_PAGE_WHEEL_LEFT: 5,
  FG_PAGE_WHEEL_RIGHT: 6,
  FG_PAGE_BUTTON_BACK: 7,
  FG_PAGE_BUTTON_FORWARD: 8,
  // Modifiers.
  GLUT_ACTIVE_SHIFT: 1,
  GLUT_ACTIVE_CTRL: 2,
  GLUT_ACTIVE_ALT: 4,
  // Special keys.
  GLUT_KEY_F1: 1,
  GLUT_KEY_F2: 2,
  GLUT_KEY_F3: 3,
  GLUT_KEY_F4: 4,
  GLUT_KEY_F5: 5,
  GLUT_KEY_F6: 6,
  GLUT_KEY_F7: 7,
  GLUT_KEY_F8: 8,
  GLUT_KEY_F9: 9,
  GLUT_KEY_F10: 10,
  GLUT_KEY_F11: 11,
  GLUT_KEY_F12: 12,
  GLUT_KEY_LEFT: 100,
  GLUT_KEY_UP: 101,
  GLUT_KEY_RIGHT: 102,
  GLUT_KEY_DOWN: 103,
  GLUT_KEY_PAGE_UP: 104,
  GLUT_KEY_PAGE_DOWN: 105,
  GLUT_KEY_HOME: 106,
  GLUT_KEY_END: 107,
  GLUT_KEY_INSERT: 108,
  GLUT_KEY_NUM_LOCK: 109,
  GLUT_KEY_BEGIN: 110,
  GLUT_KEY_DELETE: 111,
  GLUT_KEY_SHIFT_L: 112,
  GLUT_KEY_SHIFT_R: 113,
  GLUT_KEY_CTRL_L: 114,
  GLUT_KEY_CTRL_R: 115,
  GLUT_KEY_ALT_L: 116,
  GLUT_KEY_ALT_R: 117,
  GLUT_KEY_SUPER_L: 118,
  GLUT_KEY_SUPER_R: 119,
  // Cursors (fgPageSetCursor).
  GLUT_CURSOR_RIGHT_ARROW: 0,
  GLUT_CURSOR_LEFT_ARROW: 1,
  GLUT_CURSOR_INFO: 2,
  GLUT_CURSOR_DESTROY: 3,
  GLUT_CURSOR_HELP: 4,
  GLUT_CURSOR_CYCLE: 5,
  GLUT_CURSOR_SPRAY: 6,
  GLUT_CURSOR_WAIT: 7,
  GLUT_CURSOR_TEXT: 8,
  GLUT_CURSOR_CROSSHAIR: 9,
  GLUT_CURSOR_UP_DOWN: 10,
  GLUT_CURSOR_LEFT_RIGHT: 11,
  GLUT_CURSOR_TOP_SIDE: 12,
  GLUT_CURSOR_BOTTOM_SIDE: 13,
  GLUT_CURSOR_LEFT_SIDE: 14,
  GLUT_CURSOR_RIGHT_SIDE: 15,
  GLUT_CURSOR_TOP_LEFT_CORNER: 16,
  GLUT_CURSOR_TOP_RIGHT_CORNER: 17,
  GLUT_CURSOR_BOTTOM_RIGHT_CORNER: 18,
  GLUT_CURSOR_BOTTOM_LEFT_CORNER: 19,
  GLUT_CURSOR_INHERIT: 100,
  GLUT_CURSOR_NONE: 101,
  GLUT_CURSOR_FULL_CROSSHAIR: 102
};

var FreeglutBrowser = {
  $FGP: FGP,

  // -- Calling C -------------------------------------------------------------
  // What every section shares, and the only calls into C: each runs through
  // FG.call, none once the program has ended.  Queued input asks for a turn.
  $FG__deps: ['$handleException', '$FGP', '$FGLoop', '$FGPath'],
  $FG: {
    windows: {},    // identifier -> {canvas, box, context, parent, isMenu, pointer, ...}
    firstWindow: 0, // the first top-level window: its title is the page's
    keyWindow: 0,   // the window keys go to: the last one pressed or typed in
    latched: 0,     // GLUT_ACTIVE_* the page holds for the next key or click (FGApi)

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

    // Input of a type FG_PAGE_*, at = [x, y, pageX, pageY] (FGPointer.place).
    queueInput: function(type, id, at, code, modifiers, repeat) {
      if (FG.ended()) return;
      FG.call(function() {
        _fgBrowserQueueInput(type, id, at[0], at[1], at[2], at[3], code, modifiers, repeat ? 1 : 0);
      });
      FGLoop.ask();
    },

    // A top-level window's new size.
    queueConfigure: function(id, width, height) {
      if (FG.ended()) return;
      FG.call(function() {
        _fgBrowserQueueConfigure(id, 0, 0, width, height);
      });
      FGLoop.ask();
    },

    queueShown: function(id, shown) {
      if (FG.ended()) return;
      FG.call(function() {
        _fgBrowserQueueShown(id, shown);
      });
      FGLoop.ask();
    },

    queueFullScreen: function(id, fullScreen) {
      if (FG.ended()) return;
      FG.call(function() {
        _fgBrowserQueueFullScreen(id, fullScreen ? 1 : 0);
      });
      FGLoop.ask();
    },

    // Whether the window takes FG_PAGE_TAKES_*.
    takes: function(id, what) {
      var takes = 0;
      FG.call(function() {
        takes = _fgBrowserWindowTakes(id, what);
      });
      return takes;
    },

    // SHIFT (or Caps Lock, as X11 reads it), CTRL, ALT held, and those the
    // page latched, as GLUT_ACTIVE_*.
    modifiers: function(e) {
      var caps = e.getModifierState && e.getModifierState('CapsLock');
      return (e.shiftKey || caps ? FGP.GLUT_ACTIVE_SHIFT : 0) |
          (e.ctrlKey ? FGP.GLUT_ACTIVE_CTRL : 0) | (e.altKey ? FGP.GLUT_ACTIVE_ALT : 0) | FG.latched;
    }
  },

  // -- Keys ------------------------------------------------------------------
  // A key goes to the window whose canvas has the focus, as GLUT names it:
  // a character, or a special key.
  $FGKeys__deps: ['$FG', '$FGP', '$FGApi'],
  $FGKeys: {
    down: {}, // KeyboardEvent.code -> the key its press delivered

    // GLUT's special keys by KeyboardEvent.key, as X11 names them.
    specialKeys: {
      F1: FGP.GLUT_KEY_F1, F2: FGP.GLUT_KEY_F2, F3: FGP.GLUT_KEY_F3, F4: FGP.GLUT_KEY_F4,
      F5: FGP.GLUT_KEY_F5, F6: FGP.GLUT_KEY_F6, F7: FGP.GLUT_KEY_F7, F8: FGP.GLUT_KEY_F8,
      F9: FGP.GLUT_KEY_F9, F10: FGP.GLUT_KEY_F10, F11: FGP.GLUT_KEY_F11, F12: FGP.GLUT_KEY_F12,
      ArrowLeft: FGP.GLUT_KEY_LEFT, ArrowUp: FGP.GLUT_KEY_UP, ArrowRight: FGP.GLUT_KEY_RIGHT,
      ArrowDown: FGP.GLUT_KEY_DOWN, PageUp: FGP.GLUT_KEY_PAGE_UP, PageDown: FGP.GLUT_KEY_PAGE_DOWN,
      Home: FGP.GLUT_KEY_HOME, End: FGP.GLUT_KEY_END, Insert: FGP.GLUT_KEY_INSERT,
      NumLock: FGP.GLUT_KEY_NUM_LOCK, Clear: FGP.GLUT_KEY_BEGIN
    },
    // A modifier key pressed alone, by its left (location 1) or right (2)
    // place on the keyboard.
    modifierKeys: {
      Shift: [FGP.GLUT_KEY_SHIFT_L, FGP.GLUT_KEY_SHIFT_R],
      Control: [FGP.GLUT_KEY_CTRL_L, FGP.GLUT_KEY_CTRL_R],
      Alt: [FGP.GLUT_KEY_ALT_L, FGP.GLUT_KEY_ALT_R],
      Meta: [FGP.GLUT_KEY_SUPER_L, FGP.GLUT_KEY_SUPER_R],
      OS: [FGP.GLUT_KEY_SUPER_L, FGP.GLUT_KEY_SUPER_R]
    },
    modifierBits: {Shift: FGP.GLUT_ACTIVE_SHIFT, Control: FGP.GLUT_ACTIVE_CTRL, Alt: FGP.GLUT_ACTIVE_ALT},
    // Keys that are characters to GLUT (their ASCII codes) but that the DOM
    // names.
    namedKeys: {Enter: 13, Escape: 27, Backspace: 8, Tab: 9, Delete: 127},
    TAB: 9,

    // The key as GLUT delivers it: {special: code} or {character: code}, or
    // null for keys GLUT has no name for.
    key: function(e) {
      if (e.key in FGKeys.modifierKeys)
        return {special: FGKeys.modifierKeys[e.key][e.location === 2 ? 1 : 0]};
      if (e.key === 'Delete' && e.code === 'NumpadDecimal') return {special: FGP.GLUT_KEY_DELETE};
      if (e.key in FGKeys.specialKeys) return {special: FGKeys.specialKeys[e.key]};
      if (e.key in FGKeys.namedKeys) return {character: FGKeys.namedKeys[e.key]};
      if (e.key.length !== 1) return null;
      var code = e.key.charCodeAt(0);
      if (code > 255) return null;
      // A SHIFT the page latched types a capital, as a held one does.
      if ((FG.latched & FGP.GLUT_ACTIVE_SHIFT) && code >= 97 && code <= 122) code -= 32;
      // CTRL with a letter or one of @[\]^_ gives the control character.
      var ctrl = e.ctrlKey || (FG.latched & FGP.GLUT_ACTIVE_CTRL);
      if (ctrl && ((code >= 64 && code <= 95) || (code >= 97 && code <= 122))) code &= 31;
      return {character: code};
    },

    onKey: function(id, e) {
      var win = FG.windows[id];
      if (!win || FG.ended()) return;
      var down = e.type === 'keydown', key;
      if (down) {
        key = FGKeys.key(e);
        if (key) FGKeys.down[e.code] = key;
      } else {
        // A release delivers what its press delivered.
        key = FGKeys.down[e.code] || FGKeys.key(e);
        delete FGKeys.down[e.code];
      }
      if (!key) return;
      var modifiers = FG.modifiers(e);
      // A modifier key's own event comes with the state from before it, as
      // on X11: not yet held at the press, still held at the release.
      if (e.key in FGKeys.modifierBits) {
        if (down)
          modifiers &= ~FGKeys.modifierBits[e.key];
        else
          modifiers |= FGKeys.modifierBits[e.key];
      }
      var special = 'special' in key;
      // The program takes the key from the browser, but for Tab (the focus
      // moves on) and the function keys (reload, developer tools).
      var takes = FG.takes(id, special ? FGP.FG_PAGE_TAKES_SPECIAL_KEYS : FGP.FG_PAGE_TAKES_KEYS);
      if (takes && key.character !== FGKeys.TAB && !(special && key.special <= FGP.GLUT_KEY_F12))
        e.preventDefault();
      var type = special ? (down ? FGP.FG_PAGE_SPECIAL_DOWN : FGP.FG_PAGE_SPECIAL_UP) :
                           (down ? FGP.FG_PAGE_KEY_DOWN : FGP.FG_PAGE_KEY_UP);
      FG.keyWindow = id;
      FG.queueInput(type, id, win.pointer, special ? key.special : key.character, modifiers,
                    down && e.repeat);
      if (!down && !(e.key in FGKeys.modifierBits)) FGApi.latchUsed();
    },

    // A key pressed and released by the page (an on-screen key), as the
    // keyboard's would be: KeyboardEvent.key names it.  Capitals come with
    // SHIFT, as typed.
    press: function(name) {
      var id = FG.windows[FG.keyWindow] ? FG.keyWindow : FG.firstWindow;
      if (!FG.windows[id]) return;
      var shift = name.length === 1 && name >= 'A' && name <= 'Z';
      ['keydown', 'keyup'].forEach(function(type) {
        FGKeys.onKey(id, {type: type, key: name, code: 'Page' + name, location: 0, repeat: false,
                          shiftKey: shift, ctrlKey: false, altKey: false,
                          preventDefault: function() {}});
      });
    }
  },

  // -- Pointer, touch and wheel ----------------------------------------------
  // Pointer Events on a canvas as GLUT's buttons, motion and entry; a touch
  // as the left button, or the right one held long; the wheel as X11's
  // buttons.
  $FGPointer__deps: ['$FG', '$FGP', '$FGApi'],
  $FGPointer: {
    touch: null,      // a touch not yet a drag, a tap or a long press
    LONG_PRESS_MS: 500,
    TOUCH_SLOP: 8,    // CSS pixels a touch moves before it is a drag

    // The event's place in the window's pixels, the top left pixel (0, 0),
    // and on the page: [x, y, pageX, pageY].
    place: function(win, e) {
      var canvas = win.canvas, box = canvas.getBoundingClientRect();
      var x = (e.clientX - box.left - canvas.clientLeft) * canvas.width / (canvas.clientWidth || 1);
      var y = (e.clientY - box.top - canvas.clientTop) * canvas.height / (canvas.clientHeight || 1);
      return [Math.floor(x), Math.floor(y), Math.floor(e.pageX), Math.floor(e.pageY)];
    },

    // DOM buttons (0 left, 1 middle, 2 right, 3 back, 4 forward) as X11
    // numbers them from 0 for GLUT; and the buttons held (MouseEvent.buttons:
    // 1 left, 2 right, 4 middle) as one bit each of GLUT's numbers.
    button: function(domButton) {
      return [FGP.GLUT_LEFT_BUTTON, FGP.GLUT_MIDDLE_BUTTON, FGP.GLUT_RIGHT_BUTTON,
              FGP.FG_PAGE_BUTTON_BACK, FGP.FG_PAGE_BUTTON_FORWARD][domButton];
    },
    held: function(buttons) {
      return (buttons & 1 ? 1 << FGP.GLUT_LEFT_BUTTON : 0) |
          (buttons & 4 ? 1 << FGP.GLUT_MIDDLE_BUTTON : 0) |
          (buttons & 2 ? 1 << FGP.GLUT_RIGHT_BUTTON : 0);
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
    onTouch: function(id, e) {
      var win = FG.windows[id], touch = FGPointer.touch;
      var place = FGPointer.place(win, e), modifiers = FG.modifiers(e);
      var click = function(button, at) {
        FG.queueInput(FGP.FG_PAGE_BUTTON_DOWN, id, at, button, touch.modifiers, false);
        FG.queueInput(FGP.FG_PAGE_BUTTON_UP, id, at, button, touch.modifiers, false);
        FGApi.latchUsed();
      };
      switch (e.type) {
        case 'pointerdown':
          FGPointer.pressed(id, win, e);
          touch = FGPointer.touch = {id: id, at: place, client: [e.clientX, e.clientY],
                                     modifiers: modifiers, dragging: false, done: false};
          touch.timer = setTimeout(function() {
            if (FGPointer.touch !== touch || touch.dragging) return;
            touch.done = true;
            click(FGP.GLUT_RIGHT_BUTTON, touch.at);
          }, FGPointer.LONG_PRESS_MS);
          return;
        case 'pointermove':
          if (!touch || touch.id !== id || touch.done) return;
          if (!touch.dragging) {
            var moved = Math.hypot(e.clientX - touch.client[0], e.clientY - touch.client[1]);
            if (moved < FGPointer.TOUCH_SLOP) return;
            clearTimeout(touch.timer);
            touch.dragging = true;
            FG.queueInput(FGP.FG_PAGE_BUTTON_DOWN, id, touch.at, FGP.GLUT_LEFT_BUTTON,
                          touch.modifiers, false);
          }
          win.pointer = place;
          FG.queueInput(FGP.FG_PAGE_MOTION, id, place, 1 << FGP.GLUT_LEFT_BUTTON, touch.modifiers,
                        false);
          return;
        case 'pointerup':
        case 'pointercancel':
          if (!touch || touch.id !== id) return;
          clearTimeout(touch.timer);
          FGPointer.touch = null;
          win.pointer = place;
          if (touch.dragging) {
            FG.queueInput(FGP.FG_PAGE_BUTTON_UP, id, place, FGP.GLUT_LEFT_BUTTON, touch.modifiers,
                          false);
            FGApi.latchUsed();
          } else if (!touch.done && e.type === 'pointerup') {
            click(FGP.GLUT_LEFT_BUTTON, touch.at);
          }
          return;
      }
    },

    onPointer: function(id, e) {
      var win = FG.windows[id];
      if (!win || FG.ended() || !e.isPrimary) return;
      if (e.pointerType === 'touch' && e.type !== 'pointerenter' && e.type !== 'pointerleave')
        return FGPointer.onTouch(id, e);
      var place = FGPointer.place(win, e), modifiers = FG.modifiers(e);
      win.pointer = place;
      var pressOrRelease = function(down, button) {
        if (button === undefined) return;
        FG.queueInput(down ? FGP.FG_PAGE_BUTTON_DOWN : FGP.FG_PAGE_BUTTON_UP, id, place, button,
                      modifiers, false);
      };
      switch (e.type) {
        case 'pointerdown':
          FGPointer.pressed(id, win, e);
          win.buttons = e.buttons;
          pressOrRelease(true, FGPointer.button(e.button));
          break;
        case 'pointerup':
        case 'pointercancel':
          win.buttons = e.buttons;
          pressOrRelease(false, FGPointer.button(e.button < 0 ? 0 : e.button));
          if (!e.buttons) FGApi.latchUsed();
          break;
        case 'pointermove':
          if (e.button >= 0) {
            // Another button pressed or released while one is held.
            pressOrRelease((e.buttons & ~win.buttons) !== 0, FGPointer.button(e.button));
            win.buttons = e.buttons;
            break;
          }
          // Every move the browser coalesced into this one, as X11 reports
          // each (GLUT_SKIP_STALE_MOTION_EVENTS keeps the last, in C).
          var held = FGPointer.held(e.buttons);
          var moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
          if (!moves.length) moves = [e];
          moves.forEach(function(move) {
            FG.queueInput(FGP.FG_PAGE_MOTION, id, FGPointer.place(win, move), held, modifiers,
                          false);
          });
          break;
        case 'pointerenter':
        case 'pointerleave':
          FG.queueInput(e.type === 'pointerenter' ? FGP.FG_PAGE_ENTER : FGP.FG_PAGE_LEAVE, id, place,
                        0, modifiers, false);
          break;
      }
    },

    // One wheel event is one step of the wheel, pressed and released, as
    // X11 reports it.
    onWheel: function(id, e) {
      var win = FG.windows[id];
      if (!win || FG.ended()) return;
      var button = e.deltaY < 0 ? FGP.FG_PAGE_WHEEL_UP : e.deltaY > 0 ? FGP.FG_PAGE_WHEEL_DOWN :
          e.deltaX < 0 ? FGP.FG_PAGE_WHEEL_LEFT : e.deltaX > 0 ? FGP.FG_PAGE_WHEEL_RIGHT : -1;
      if (button < 0) return;
      // The program's, not the page's scrolling.
      if (FG.takes(id, FGP.FG_PAGE_TAKES_MOUSE)) e.preventDefault();
      var place = FGPointer.place(win, e), modifiers = FG.modifiers(e);
      FG.queueInput(FGP.FG_PAGE_BUTTON_DOWN, id, place, button, modifiers, false);
      FG.queueInput(FGP.FG_PAGE_BUTTON_UP, id, place, button, modifiers, false);
    }
  },

  // -- Windows ---------------------------------------------------------------
  // A window's canvas opened and closed, its events listened to, and what a
  // window system does to it, in the DOM.
  $FGWindows__deps: ['$FG', '$FGP', '$FGKeys', '$FGPointer', '$FGPath'],
  $FGWindows: {
    lastBox: null, // the box of the last top-level window put on the page

    // GLUT's cursors as CSS cursors; GLUT_CURSOR_INHERIT is the parent's,
    // which CSS inherits.
    cursors: {
      [FGP.GLUT_CURSOR_RIGHT_ARROW]: 'default',
      [FGP.GLUT_CURSOR_LEFT_ARROW]: 'default',
      [FGP.GLUT_CURSOR_INFO]: 'pointer',
      [FGP.GLUT_CURSOR_DESTROY]: 'not-allowed',
      [FGP.GLUT_CURSOR_HELP]: 'help',
      [FGP.GLUT_CURSOR_CYCLE]: 'progress',
      [FGP.GLUT_CURSOR_SPRAY]: 'crosshair',
      [FGP.GLUT_CURSOR_WAIT]: 'wait',
      [FGP.GLUT_CURSOR_TEXT]: 'text',
      [FGP.GLUT_CURSOR_CROSSHAIR]: 'crosshair',
      [FGP.GLUT_CURSOR_UP_DOWN]: 'ns-resize',
      [FGP.GLUT_CURSOR_LEFT_RIGHT]: 'ew-resize',
      [FGP.GLUT_CURSOR_TOP_SIDE]: 'n-resize',
      [FGP.GLUT_CURSOR_BOTTOM_SIDE]: 's-resize',
      [FGP.GLUT_CURSOR_LEFT_SIDE]: 'w-resize',
      [FGP.GLUT_CURSOR_RIGHT_SIDE]: 'e-resize',
      [FGP.GLUT_CURSOR_TOP_LEFT_CORNER]: 'nw-resize',
      [FGP.GLUT_CURSOR_TOP_RIGHT_CORNER]: 'ne-resize',
      [FGP.GLUT_CURSOR_BOTTOM_RIGHT_CORNER]: 'se-resize',
      [FGP.GLUT_CURSOR_BOTTOM_LEFT_CORNER]: 'sw-resize',
      [FGP.GLUT_CURSOR_INHERIT]: '',
      [FGP.GLUT_CURSOR_NONE]: 'none',
      [FGP.GLUT_CURSOR_FULL_CROSSHAIR]: 'crosshair'
    },

    listen: function(id, canvas) {
      ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'pointerenter', 'pointerleave']
          .forEach(function(type) {
            canvas.addEventListener(type, function(e) {
              FGPointer.onPointer(id, e);
            });
          });
      canvas.addEventListener('wheel', function(e) {
        FGPointer.onWheel(id, e);
      }, {passive: false});
      canvas.addEventListener('keydown', function(e) {
        FGKeys.onKey(id, e);
      });
      canvas.addEventListener('keyup', function(e) {
        FGKeys.onKey(id, e);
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
        FG.queueConfigure(id, width, height);
      }).observe(win.canvas);
    },

    // Hidden with its tab, a top-level window hears of it as of being
    // iconified.
    followTab: function() {
      document.addEventListener('visibilitychange', function() {
        Object.keys(FG.windows).forEach(function(id) {
          var win = FG.windows[id];
          if (!win.isMenu && !win.box.classList.contains('glut-subwindow'))
            FG.queueShown(+id, document.hidden ? 0 : 1);
        });
      });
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
      var made = !parentId && !isMenu ? FGWindows.pageCanvas() : null, canvas, box;
      // Where the page has no canvas, the first top-level window on the GPU
      // takes the WebGL canvas made before main, off the page until now.
      var gpuCanvas = FGPath.canvas();
      if (!made && !parentId && !isMenu && gpuCanvas && !gpuCanvas.isConnected &&
          !gpuCanvas.dataset.glutWindow)
        canvas = gpuCanvas;
      if (made) {
        canvas = made.canvas;
        box = made.box;
      } else {
        canvas = canvas || document.createElement('canvas');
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
          var after = FGWindows.lastBox;
          if (after && after.parentNode)
            after.parentNode.insertBefore(box, after.nextSibling);
          else
            document.body.appendChild(box);
        }
        if (getComputedStyle(box).position === 'static') box.style.position = 'relative';
        if (getComputedStyle(box).display === 'block') box.style.display = 'inline-block';
        FGWindows.lastBox = box;
        if (!FG.firstWindow) {
          FG.firstWindow = id;
          document.title = title;
        }
      }
      // An opaque canvas, as a window on a screen is: the browser need not
      // blend it with the page.  It keeps the bytes put on it only where
      // their alpha is 255 (an opaque canvas in Chromium keeps the alpha
      // given, and Firefox multiplies the colour by it), which present()
      // makes sure of.  The WebGL canvas (onGPU) has no 2D context: Mesa's
      // context is opaque too (FGPath.attributes).
      var onGPU = canvas === gpuCanvas;
      var win = {canvas: canvas, box: box, context: onGPU ? null : canvas.getContext('2d', {alpha: false}),
                 onGPU: onGPU, isMenu: isMenu, parent: parent || null, pointer: [0, 0, 0, 0], buttons: 0,
                 parked: null, display: isMenu ? 'block' : box.style.display};
      FG.windows[id] = win;
      if (!win.context && !onGPU) {
        Module['printErr']('The canvas of window ' + id + ' has no 2D context: it is in use by other drawing.');
        return;
      }
      FGWindows.listen(id, canvas);
      if (!parent && !isMenu) {
        FGWindows.followLayout(id, win);
        if (id === FG.firstWindow) canvas.focus({preventScroll: true});
      }
    },

    // The window on the WebGL canvas, drawn by softpipe after all (Mesa's
    // driver could not start): a new canvas in its place, the same but for
    // its context, takes a 2D context for the pixels.
    leaveGPU: function(id) {
      var win = FG.windows[id];
      if (!win || !win.onGPU) return;
      var was = win.canvas, canvas = was.cloneNode(false), focused = document.activeElement === was;
      was.replaceWith(canvas);
      if (Module['canvas'] === was) Module['canvas'] = canvas;
      win.canvas = canvas;
      win.onGPU = false;
      win.context = canvas.getContext('2d', {alpha: false});
      FGWindows.listen(id, canvas);
      if (!win.parent && !win.isMenu) FGWindows.followLayout(id, win);
      if (focused) canvas.focus({preventScroll: true});
    },

    // A window closed: the page's own canvas stays, with its last picture and
    // no more events; the others go.
    close: function(id) {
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
    }
  },

  fgPageOpenWindow__deps: ['$FGWindows'],
  fgPageOpenWindow: function(id, parentId, isMenu, x, y, width, height, title) {
    FGWindows.open(id, parentId, isMenu, x, y, width, height, UTF8ToString(title));
  },

  fgPageCloseWindow__deps: ['$FGWindows'],
  fgPageCloseWindow: function(id) {
    FGWindows.close(id);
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

  // Full screen through the Fullscreen API.  The page's state is the truth:
  // a window has the screen from the browser's fullscreenchange that gives
  // it to its canvas until the one that takes it away (the program, or the
  // visitor through the browser: Escape, the browser's own controls), and
  // a refused request (without a recent click or key) leaves it as it was.
  // freeglut hears of each change and of each refusal; the window's size
  // follows the screen's, and comes back when the page leaves full screen.
  fgPageFullScreen__deps: ['$FG'],
  fgPageFullScreen: function(id, on) {
    var win = FG.windows[id];
    if (!win || !win.canvas.requestFullscreen) return;
    if (!FG.fullScreenWatched) {
      FG.fullScreenWatched = true;
      document.addEventListener('fullscreenchange', function() {
        Object.keys(FG.windows).forEach(function(key) {
          var each = FG.windows[key], has = document.fullscreenElement === each.canvas;
          if (has === !!each.fullScreen) return;
          each.fullScreen = has;
          FG.queueFullScreen(+key, has);
          if (has || !each.parked) return;
          var size = each.parked;
          each.parked = null;
          each.canvas.width = size[0];
          each.canvas.height = size[1];
          FG.queueConfigure(+key, size[0], size[1]);
        });
      });
    }
    if (on) {
      if (!win.fullScreen && !win.parked) win.parked = [win.canvas.width, win.canvas.height];
      win.canvas.requestFullscreen().catch(function(error) {
        if (!win.fullScreen) win.parked = null;
        out('Full screen refused: ' + error.message);
        FG.queueFullScreen(id, win.fullScreen);
      });
    } else if (document.fullscreenElement === win.canvas) {
      document.exitFullscreen().catch(function() {});
    }
  },

  fgPageSetCursor__deps: ['$FG', '$FGWindows'],
  fgPageSetCursor: function(id, cursor) {
    var win = FG.windows[id];
    if (win) win.box.style.cursor = FGWindows.cursors[cursor] || '';
  },

  fgPagePresent__deps: ['$FG'],
  // Softpipe's pixels, or on the GPU a window's read back, onto its 2D
  // canvas.
  fgPagePresent: function(id, pixels, width, height) {
    var win = FG.windows[id];
    if (!win || !win.context) return;
    if (win.canvas.width !== width || win.canvas.height !== height) return; // a new size is on its way
    // One ImageData over the window's buffer in the heap, kept while the
    // buffer stays where it is: a grown heap (a new ArrayBuffer), a moved
    // buffer or a new size makes the next.
    var image = win.image;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pixels ||
        image.width !== width || image.height !== height) {
      image = win.image = new ImageData(
          new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    }
    win.context.putImageData(image, 0, 0);
  },

  // The GPU path: whether OSMesaPresentWebGL shows the window's picture,
  // its canvas being the WebGL one (1; -1 while a new size is on its way, as
  // the present would size the canvas back), or its picture is read back
  // for a 2D canvas (0).
  fgPageWebGLCanvas__deps: ['$FG'],
  fgPageWebGLCanvas: function(id, width, height) {
    var win = FG.windows[id];
    if (!win || !win.onGPU) return 0;
    return win.canvas.width === width && win.canvas.height === height ? 1 : -1;
  },

  // OSMesaPresentWebGL has drawn the window's picture on its canvas, which
  // keeps it (preserveDrawingBuffer) until the next: nothing to copy.  A lost
  // context ends the program.
  fgPagePresentWebGL__deps: ['$FGPath'],
  fgPagePresentWebGL: function(id) {
    var gl = FGPath.gl;
    if (gl && gl.isContextLost()) FGPath.lost();
  },

  fgPageGPUMissing__deps: ['$FG', '$FGPath', '$FGWindows'],
  fgPageGPUMissing: function() {
    Object.keys(FG.windows).forEach(function(id) {
      FGWindows.leaveGPU(+id);
    });
    FGPath.missing();
  },

  // The GPU has met what WebGL 2 cannot draw, and the page starts again on
  // softpipe: no picture of the GPU's is shown until it does.
  fgPageGPULeaving__deps: ['$FGPath'],
  fgPageGPULeaving: function() {
    return FGPath.leaving ? 1 : 0;
  },

  fgPageOnGPU__deps: ['$FGPath'],
  fgPageOnGPU: function() {
    return FGPath.chosen.path === 'gpu' ? 1 : 0;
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

  // -- The loop --------------------------------------------------------------
  // One turn of freeglut's loop at an animation frame, asked for by the turn
  // before (fgPageScheduleTurn) or by an event.
  $FGLoop__deps: ['$FG', '$FGApi', '$FGWindows'],
  $FGLoop: {
    started: false,
    asked: false,
    timer: null, // a turn asked for after a timer's delay
    pageGiven: false, // the page's API and the tab's visibility given to the program
    wake: null,       // wakes a program waiting in its own loop (fgPageWait)
    mainWatched: false,

    // What the page gives a running program, once.
    givePage: function() {
      if (FGLoop.pageGiven) return;
      FGLoop.pageGiven = true;
      FGApi.give();
      FGWindows.followTab();
    },

    ask: function() {
      // A program waiting in its own loop for an event goes on, once the
      // code that queued it has returned.
      if (FGLoop.wake) {
        Promise.resolve().then(FGLoop.wake);
        return;
      }
      if (!FGLoop.started || FGLoop.asked || FG.ended()) return;
      if (FGLoop.timer !== null) {
        clearTimeout(FGLoop.timer);
        FGLoop.timer = null;
      }
      FGLoop.asked = true;
      // Looked up at each call, so that a page (or a test) may wrap it.
      window.requestAnimationFrame(FGLoop.turn);
    },

    turn: function() {
      FGLoop.asked = false;
      FG.call(function() {
        _fgBrowserTurn();
      });
    }
  },

  fgPageNow: function() {
    return performance.now();
  },

  fgPageStartLoop__deps: ['$FGLoop'],
  fgPageStartLoop: function() {
    FGLoop.started = true;
    FGLoop.givePage();
    FGLoop.ask();
  },

  // The program's own loop (fg_own_loop_browser.c, under Asyncify): it
  // sleeps here while the browser runs, and wakes at the next animation
  // frame, or at an event or after the delay.
  fgPageWait__deps: ['$FG', '$FGLoop', '$Asyncify', '$handleException'],
  fgPageWait: function(delay) {
    return Asyncify.handleSleep(function(wakeUp) {
      FGLoop.givePage();
      if (!FGLoop.mainWatched) {
        // main has gone to sleep for the first time, and returns at the end
        // of a later wake: emscripten (3.1.6) does not end the program then,
        // so the page does, with main's status, as after any main.
        FGLoop.mainWatched = true;
        Promise.resolve().then(function() {
          Asyncify.whenDone().then(function(status) {
            FG.call(function() {
              exit(status);
            });
          }, handleException);
        });
      }
      var timer = null;
      var wake = function() {
        if (FGLoop.wake !== wake) return;
        FGLoop.wake = null;
        if (timer !== null) clearTimeout(timer);
        FG.call(wakeUp);
      };
      if (delay === 0) {
        FGLoop.wake = function() {}; // events wait for the frame
        window.requestAnimationFrame(function() {
          FGLoop.wake = wake;
          wake();
        });
        return;
      }
      FGLoop.wake = wake;
      if (delay > 0) timer = setTimeout(wake, delay);
    });
  },

  fgPageScheduleTurn__deps: ['$FGLoop'],
  fgPageScheduleTurn: function(delay) {
    if (delay === 0) {
      FGLoop.ask();
    } else if (delay > 0 && !FGLoop.asked) {
      if (FGLoop.timer !== null) clearTimeout(FGLoop.timer);
      FGLoop.timer = setTimeout(function() {
        FGLoop.timer = null;
        FGLoop.ask();
      }, delay);
    }
  },

  // -- The path --------------------------------------------------------------
  // Before main, the page chooses how the program's OpenGL draws: on the GPU,
  // through Mesa's WebGL 2 driver, where the browser gives a WebGL 2 context
  // and nothing asks for softpipe; else softpipe, Mesa's software renderer,
  // the same pixels as on Linux.  ?gl=soft in the page's address or
  // Module.gl = 'soft' asks for softpipe; ?gl=gpu or Module.gl = 'gpu' for the
  // GPU, and says so where it cannot be had.  The GPU path gives Mesa the
  // context as Module.glutWebGL2, and GALLIUM_DRIVER=webgl.  The context is
  // the one of the first top-level window's canvas: the page's canvas
  // (Module.canvas or #canvas), or where the page has none a canvas of the
  // layer's own, which that window then takes.  That window's picture stays
  // on the GPU: OSMesaPresentWebGL draws its colour buffer on the canvas,
  // and nothing is read back (preserveDrawingBuffer keeps the picture there
  // after the frame, for toDataURL or a drawImage elsewhere).  Where the
  // page's canvas has another context already, the context is made on a
  // canvas of its own, off the page, and every window is read back.  The
  // choice and its reason are Module.glut.gl, a line on the console, and the
  // page's element #gl-path (or Module.onGlutPath, where the page has one).
  //
  // What WebGL 2 cannot draw as a desktop GL does (a logic op, stipple, a
  // wide line: the driver's list, webgl_cannot.c) Mesa tells the page once
  // per need through Module.glutGPUCannot(what), while the GPU draws its
  // nearest.  Unless the GPU was asked for, the page remembers the need for
  // this page and this tab (sessionStorage), shows no more of the GPU's
  // pictures and reloads; the next start finds it and runs softpipe, with
  // the need as its reason, as long as the tab keeps it (a program that
  // reloads stays on softpipe).  With the GPU asked for, or where the page
  // cannot remember (no sessionStorage: a reload would start on the GPU
  // again), the GPU goes on and the console and #gl-path say what it
  // approximates.
  $FGPath__deps: ['$FG', '$FGApi', '$ENV'],
  $FGPath__postset: 'addOnPreRun(FGPath.choose);',
  $FGPath: {
    // What runs: {path: 'gpu' or 'soft', name, reason ('' for none),
    // lost: whether the GPU's context has been lost}.
    chosen: {path: 'soft', name: 'softpipe', reason: '', lost: false},
    gl: null, // the GPU path's context, Module.glutWebGL2 as the page gave it
    attributes: {alpha: false, depth: false, stencil: false, antialias: false,
                 premultipliedAlpha: false, preserveDrawingBuffer: true},
    // What the GPU approximates, told by Mesa, where the page stays on it.
    approximated: [],
    // Whether the page is reloading on softpipe.
    leaving: false,
    // How the GPU was asked for ('?gl=gpu', ...), or ''.
    gpuAsked: '',

    // The key of this page's need of softpipe in sessionStorage.
    needKey: function() {
      return 'glut-softpipe ' + window.location.pathname;
    },

    // What this page has found it needs that WebGL 2 lacks, or null.
    needed: function() {
      try {
        return window.sessionStorage.getItem(FGPath.needKey());
      } catch (e) {
        return null;
      }
    },

    // Remembers WHAT for the next start; whether it could.
    remember: function(what) {
      try {
        window.sessionStorage.setItem(FGPath.needKey(), what);
        return window.sessionStorage.getItem(FGPath.needKey()) === what;
      } catch (e) {
        return false;
      }
    },

    // Mesa's WebGL 2 driver meets WHAT, which WebGL 2 lacks (once per need).
    cannot: function(what) {
      var chosen = FGPath.chosen;
      if (chosen.path !== 'gpu' || chosen.lost || FGPath.leaving) return;
      var uses = 'this program uses ' + what + ', which WebGL 2 lacks';
      if (!FGPath.gpuAsked && FGPath.remember(what)) {
        FGPath.leaving = true;
        console.info('The GPU path: ' + uses + ': the page starts again on softpipe');
        window.location.reload();
        return;
      }
      var why = FGPath.gpuAsked ? 'the GPU was asked for with ' + FGPath.gpuAsked
                                : 'this page cannot remember softpipe over a reload (no sessionStorage)';
      FGPath.approximated.push(what);
      console.warn('The GPU path: ' + uses + ': approximated, as ' + why +
                   ' (?gl=soft draws it as on Linux)');
      FGPath.show();
    },

    // What the page asks for: {want: 'gpu', 'soft' or '', how: the words
    // that asked}.  Softpipe asked for anywhere wins.
    asked: function() {
      var fromAddress = null;
      try {
        fromAddress = new URLSearchParams(window.location.search).get('gl');
      } catch (e) {
      }
      var asks = [];
      if (fromAddress === 'soft' || fromAddress === 'gpu')
        asks.push({want: fromAddress, how: '?gl=' + fromAddress});
      else if (fromAddress !== null)
        console.warn("?gl=" + fromAddress + " is neither 'gpu' nor 'soft': left aside");
      var option = Module['gl'];
      if (option === 'soft' || option === 'gpu')
        asks.push({want: option, how: "Module.gl = '" + option + "'"});
      else if (option !== undefined)
        console.warn("Module.gl = '" + option + "' is neither 'gpu' nor 'soft': left aside");
      return asks.filter(function(ask) { return ask.want === 'soft'; })[0] || asks[0] ||
          {want: '', how: ''};
    },

    // A WebGL 2 context for Mesa, or null: on the page's canvas where onPage
    // and the page has one that gives it, else on a canvas of its own.
    context: function(onPage) {
      var page = onPage ? Module['canvas'] || document.getElementById('canvas') : null;
      var canvases = page && !page.dataset.glutWindow ? [page, null] : [null];
      for (var i = 0; i < canvases.length; i++) {
        try {
          var gl = (canvases[i] || document.createElement('canvas')).getContext('webgl2', FGPath.attributes);
          if (gl) return gl;
        } catch (e) {
        }
      }
      return null;
    },

    // Whether the program's Mesa has the WebGL 2 driver, asked before the
    // runtime starts (a preRun, before the program's constructors read the
    // environment): of the module's export itself where it has one, which a
    // build with ASSERTIONS wraps in a check that the runtime has started
    // (the answer is an address the link fixed, which needs none).
    driver: function() {
      var exports = Module['asm'];
      return (exports && exports['fgBrowserWebGLDriver'] ? exports['fgBrowserWebGLDriver'] : _fgBrowserWebGLDriver)();
    },

    // The GPU path's canvas, or null.
    canvas: function() {
      return FGPath.chosen.path === 'gpu' && FGPath.gl ? FGPath.gl.canvas : null;
    },

    choose: function() {
      var asked = FGPath.asked();
      var gpuAsked = asked.want === 'gpu' ? 'the GPU path, asked for with ' + asked.how +
          ', cannot be had: ' : '';
      // Without the driver the page's canvas stays free for a 2D context.
      var gl = null, reason = '', needed = null, driver = FGPath.driver();
      if (asked.want === 'soft')
        reason = 'asked for with ' + asked.how;
      else if (asked.want !== 'gpu' && (needed = FGPath.needed()))
        reason = 'this program uses ' + needed + ', which WebGL 2 lacks';
      else if (!(gl = FGPath.context(driver)))
        reason = gpuAsked + 'this browser gives no WebGL 2';
      else if (!driver)
        reason = gpuAsked + "this program's Mesa has no WebGL 2 driver";
      if (reason) gl = null;
      if (gl) {
        FGPath.gl = Module['glutWebGL2'] = gl;
        ENV['GALLIUM_DRIVER'] = 'webgl';
        gl.canvas.addEventListener('webglcontextlost', FGPath.lost);
        FGPath.chosen = {path: 'gpu', name: 'GPU (WebGL 2)', reason: '', lost: false};
        FGPath.gpuAsked = asked.want === 'gpu' ? asked.how : '';
        if (typeof Module['glutGPUCannot'] !== 'function') Module['glutGPUCannot'] = FGPath.cannot;
      } else {
        FGPath.chosen = {path: 'soft', name: 'softpipe', reason: reason, lost: false};
      }
      FGApi.api().gl = FGPath.chosen;
      console.info("The page's OpenGL: " + FGPath.text());
      FGPath.show();
    },

    // The path as the page shows it: "GPU (WebGL 2)", "softpipe (REASON)".
    text: function() {
      var chosen = FGPath.chosen;
      if (chosen.lost) return chosen.name + ', its context lost';
      if (chosen.path === 'gpu' && FGPath.approximated.length)
        return chosen.name + ', approximating ' + FGPath.approximated.join(', ');
      return chosen.name + (chosen.reason ? ' (' + chosen.reason + ')' : '');
    },

    show: function() {
      if (typeof Module['onGlutPath'] === 'function') {
        Module['onGlutPath'](FGPath.chosen);
        return;
      }
      var element = document.getElementById('gl-path');
      if (element) element.textContent = 'OpenGL: ' + FGPath.text();
    },

    // The GPU was chosen, but Mesa draws on softpipe: its WebGL 2 driver
    // could not start, and Mesa has said why on the console.
    missing: function() {
      FGPath.chosen = {path: 'soft', name: 'softpipe',
                       reason: "Mesa's WebGL 2 driver could not start (the console says why)", lost: false};
      FGApi.api().gl = FGPath.chosen;
      console.info("The page's OpenGL: " + FGPath.text());
      FGPath.show();
    },

    // The browser has taken the GPU's context away (or it is gone at a
    // present): nothing can be drawn any more, so the program ends, and the
    // page says why.  The first window's canvas loses its picture with the
    // context (the browsers show it black); the others keep theirs.
    lost: function() {
      var chosen = FGPath.chosen;
      if (chosen.path !== 'gpu' || chosen.lost || FG.ended()) return;
      chosen.lost = true;
      console.info("The page's OpenGL: " + FGPath.text());
      FGPath.show();
      FGApi.fail('The browser has taken away the WebGL 2 context the program draws with: it has ' +
                 'ended. Reloading the page starts it again (with ?gl=soft on softpipe).');
      FG.call(function() {
        exit(1);
      });
    }
  },

  // -- The page's API --------------------------------------------------------
  // What a page of its own may do through the same path as real input, once
  // the loop runs (Module.glut): latch modifiers for the next key or click or
  // drag, and press keys (KeyboardEvent.key names); and from before main,
  // what draws (Module.glut.gl, FGPath).  What it hears:
  // Module.onGlutLatchUsed when latched modifiers have been used,
  // Module.onGlutFail (else the element #status) when the program cannot go
  // on.
  $FGApi__deps: ['$FG', '$FGP', '$FGKeys'],
  $FGApi: {
    // Module.glut, made before main with the path (gl), given the rest once
    // the loop runs.
    api: function() {
      if (!Module['glut']) Module['glut'] = {};
      return Module['glut'];
    },

    give: function() {
      var api = FGApi.api();
      api.latch = function(modifiers) {
        FG.latched = modifiers & (FGP.GLUT_ACTIVE_SHIFT | FGP.GLUT_ACTIVE_CTRL | FGP.GLUT_ACTIVE_ALT);
      };
      api.pressKey = function(name) {
        FGKeys.press(name);
      };
    },

    // Latched modifiers last for one key or one click or drag.
    latchUsed: function() {
      if (!FG.latched) return;
      FG.latched = 0;
      if (typeof Module['onGlutLatchUsed'] === 'function') Module['onGlutLatchUsed']();
    },

    fail: function(text) {
      if (typeof Module['onGlutFail'] === 'function')
        Module['onGlutFail'](text);
      else {
        var status = document.getElementById('status');
        if (status) status.textContent = text;
      }
    }
  },

  fgPageFail__deps: ['$FGApi'],
  fgPageFail: function(message) {
    FGApi.fail(UTF8ToString(message));
  }
};

mergeInto(LibraryManager.library, FreeglutBrowser);
