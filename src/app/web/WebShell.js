// The page's side of the web shell: its messages, the closing screen, sound through WebAudio,
// and the browser's back button. The elements are those of web/index.html.
mergeInto(LibraryManager.library, {
  $velquoraPage: {
    audio: null,   // the AudioContext, made on the first touch, click or key (browsers require one)
    rendered: 0,   // samples the game's mixer has given the output
    loudest: 0,    // the largest of them, 0..1
    output: null,  // the ScriptProcessor that pulls them
    closingPressed: false,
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
});
