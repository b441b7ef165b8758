// The page's side of the web shell: its messages, the closing screen, sound through WebAudio,
// and the browser's back button. The elements are those of web/index.html.
mergeInto(LibraryManager.library, {
  $velquoraPage: {
    audio: null,  // the AudioContext, made on the first touch, click or key (browsers require one)
    played: 0,    // one-shots heard
    closingPressed: false,
    unlockAudio: function() {
      if (velquoraPage.audio) return;
      var AudioContext = globalThis.AudioContext || globalThis.webkitAudioContext;
      if (!AudioContext) return;
      try {
        velquoraPage.audio = new AudioContext();
        velquoraPage.audio.resume();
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
    // What the sound is doing, for the page's tests.
    Module['velquoraSound'] = function() {
      return { state: velquoraPage.audio ? velquoraPage.audio.state : 'locked', played: velquoraPage.played };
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

  // Plays `count` signed 16-bit mono samples at `rate`; silent until sound is unlocked.
  velquora_page_play__deps: ['$velquoraPage'],
  velquora_page_play: function(samples, count, rate) {
    var audio = velquoraPage.audio;
    if (!audio || audio.state !== 'running' || count <= 0) return;
    var buffer = audio.createBuffer(1, count, rate);
    var channel = buffer.getChannelData(0);
    for (var i = 0; i < count; ++i) channel[i] = HEAP16[(samples >> 1) + i] / 32768;
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start();
    ++velquoraPage.played;
  },
});
