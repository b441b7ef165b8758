// The page's side of the web shell: its messages, the closing screen, sound through WebAudio,
// and the browser's back button. The elements are those of web/index.html.
mergeInto(LibraryManager.library, {
  $velquoraPage: {
    audio: null,   // the AudioContext, made on the first touch, click or key (browsers require one)
    rendered: 0,   // samples the game's mixer has given the output
    loudest: 0,    // the largest of them, 0..1
    output: null,  // the ScriptProcessor that pulls them
    closingPressed: false,
    hudElements: null,  // the accessible layer's elements by kind and key, a Map
    hudRefocus: false,  // the focused button went with its screen: the next screen's first takes it
    // The accessible layer's element for `item`: a button that presses the game's, or a text.
    hudElement: function(item) {
      var element;
      if (item.kind === 'button') {
        element = document.createElement('button');
        element.type = 'button';
        element.appendChild(document.createElement('span')).className = 'sr';
        element.addEventListener('click', function() {
          var box = element.velquoraBox;
          Module['_velquora_web_press'](box[0] + box[2] / 2, box[1] + box[3] / 2);
        });
      } else {
        element = document.createElement('p');
        element.className = 'sr';
        element.velquoraShown = 0;
      }
      return element;
    },
    // A text's words; one that changes is announced, at most once a second (a countdown).
    setHudText: function(element, text) {
      if (element.textContent === text && !element.velquoraTimer) return;
      element.velquoraText = text;
      if (element.velquoraTimer) return;
      var wait = element.velquoraShown + 1000 - performance.now();
      var show = function() {
        element.velquoraTimer = 0;
        if (element.textContent !== '' && element.textContent !== element.velquoraText)
          element.setAttribute('aria-live', 'polite');
        element.textContent = element.velquoraText;
        element.velquoraShown = performance.now();
      };
      if (element.textContent === '' || wait <= 0) show();
      else element.velquoraTimer = setTimeout(show, wait);
    },
    // The output at the mixer's own rate where the browser allows it, pulling the mixed game
    // sound buffer by buffer.
    unlockAudio: function() {
      if (velquoraPage.audio) return;
      var AudioContext = globalThis.AudioContext || globalThis.webkitAudioContext;
      if (!AudioContext) return;
      try {
        var audio;
        try {
          audio = new AudioContext({ sampleRate: 44100 });
        } catch (unsupportedRate) {
          audio = new AudioContext();
        }
        Module['_velquora_web_audio'](0, audio.sampleRate);
        var output = audio.createScriptProcessor(2048, 0, 1);
        output.onaudioprocess = function(event) {
          var channel = event.outputBuffer.getChannelData(0);
          var from = Module['_velquora_web_audio'](channel.length, audio.sampleRate) >> 1;
          var loudest = velquoraPage.loudest;
          for (var i = 0; i < channel.length; ++i) {
            channel[i] = HEAP16[from + i] / 32768;
            loudest = Math.max(loudest, Math.abs(channel[i]));
          }
          velquoraPage.loudest = loudest;
          velquoraPage.rendered += channel.length;
        };
        output.connect(audio.destination);
        velquoraPage.audio = audio;
        velquoraPage.output = output;  // kept, so that the output is not collected
        if (!document.hidden) audio.resume();
      } catch (error) {
        console.warn('velquora: no sound: ' + error);
      }
    },
  },

  // Listens for the first gesture that may start sound, and for the browser's back button,
  // which reaches the game as its back key while the page keeps its place in the history.
  velquora_page_start__deps: ['$velquoraPage'],
  velquora_page_start: function() {
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function(type) {
      globalThis.addEventListener(type, velquoraPage.unlockAudio, { capture: true, passive: true });
    });
    if (globalThis.history && history.pushState) {
      history.pushState({ velquora: true }, '');
      globalThis.addEventListener('popstate', function() {
        history.pushState({ velquora: true }, '');
        Module['_velquora_web_back']();
      });
    }
    // No sound while the page is hidden; it goes on where it was when the page is shown again.
    document.addEventListener('visibilitychange', function() {
      var audio = velquoraPage.audio;
      if (!audio) return;
      if (document.hidden) audio.suspend();
      else audio.resume();
    });
    // What the sound is doing, for the page's tests.
    Module['velquoraSound'] = function() {
      var audio = velquoraPage.audio;
      return { state: audio ? audio.state : 'locked', rate: audio ? audio.sampleRate : 0,
               rendered: velquoraPage.rendered, loudest: velquoraPage.loudest };
    };
    // A tap on the closing screen starts a new run: one that begins on it, not the lifting of the
    // finger that pressed the game's quit.
    var closing = document.getElementById('closing');
    if (closing) {
      closing.addEventListener('pointerdown', function() { velquoraPage.closingPressed = true; });
      closing.addEventListener('pointerup', function() {
        if (velquoraPage.closingPressed) Module['_velquora_web_restart']();
        velquoraPage.closingPressed = false;
      });
      // No mouse events made up from the tap afterwards: they would reach the new run's canvas.
      closing.addEventListener('touchend', function(event) { event.preventDefault(); }, { passive: false });
    }
  },

  // Shows `text` in the page's message over the canvas (empty hides it).
  velquora_page_message: function(text) {
    var element = document.getElementById('message');
    if (element) element.textContent = UTF8ToString(text);
  },

  // Shows `text` in the notice strip that stays over the game without taking its touches.
  velquora_page_notice: function(text) {
    var element = document.getElementById('notice');
    if (element) element.textContent = UTF8ToString(text);
  },

  velquora_page_closing__deps: ['$velquoraPage'],
  velquora_page_closing: function(shown) {
    velquoraPage.closingPressed = false;
    var element = document.getElementById('closing');
    if (element) element.hidden = !shown;
  },

  // Mirrors the HUD's buttons and texts (JSON from AccessibleHud.h, in reading order) into the
  // page's layer over the canvas, keeping each element, and so the keyboard's focus, while its
  // item stays. When the focused button goes (the screen changed), the next screen's first
  // button takes the focus.
  velquora_page_hud__deps: ['$velquoraPage'],
  velquora_page_hud: function(json) {
    var layer = document.getElementById('hud');
    if (!layer) return;
    var items = JSON.parse(UTF8ToString(json));
    var known = velquoraPage.hudElements || new Map(), kept = new Map();
    var focused = document.activeElement && layer.contains(document.activeElement);
    items.forEach(function(item, index) {
      var id = item.kind + ':' + item.key;
      var element = known.get(id) || velquoraPage.hudElement(item);
      kept.set(id, element);
      if (item.kind === 'button') {
        element.velquoraBox = item.box;
        element.style.left = item.box[0] + 'px';
        element.style.top = item.box[1] + 'px';
        element.style.width = item.box[2] + 'px';
        element.style.height = item.box[3] + 'px';
        if (element.firstChild.textContent !== item.name) element.firstChild.textContent = item.name;
      } else {
        velquoraPage.setHudText(element, item.name);
      }
      if (layer.children[index] !== element) layer.insertBefore(element, layer.children[index] || null);
    });
    known.forEach(function(element, id) {
      if (kept.has(id)) return;
      clearTimeout(element.velquoraTimer);
      element.remove();
    });
    velquoraPage.hudElements = kept;
    // Between two screens there may be no button for a few frames: the focus waits for one.
    if (focused && !layer.contains(document.activeElement)) velquoraPage.hudRefocus = true;
    var elsewhere = document.activeElement && document.activeElement !== document.body &&
                    !layer.contains(document.activeElement);
    if (elsewhere) velquoraPage.hudRefocus = false;
    var first = velquoraPage.hudRefocus && layer.querySelector('button');
    if (first) {
      first.focus();
      velquoraPage.hudRefocus = false;
    }
  },

  // Whether a button of the accessible layer has the keyboard's focus.
  velquora_page_hud_focused: function() {
    var layer = document.getElementById('hud');
    return layer && document.activeElement && layer.contains(document.activeElement) ? 1 : 0;
  },
});
