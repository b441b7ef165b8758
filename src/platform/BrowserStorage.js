// The page's localStorage as BrowserPreferenceStore uses it. Each call returns a status and
// leaves its message (an error, or what opening recovered) for velquora_storage_text.
mergeInto(LibraryManager.library, {
  $velquoraStorage: {
    text: '',
    // The page's storage; throws when the browser does not let the page use it.
    area: function() {
      var area = globalThis.localStorage;
      if (!area) throw new Error('this browser has no localStorage');
      return area;
    },
    describe: function(error) {
      return error && error.name ? error.name + ': ' + error.message : String(error);
    },
    isInteger: function(text) {
      if (!/^-?[0-9]{1,10}$/.test(text)) return false;
      var value = Number(text);
      return value >= -2147483648 && value <= 2147483647;
    },
  },

  // 0 when the storage can be read and written; -1 otherwise. Values under `prefix` that are
  // not integers are moved under `aside` (the text lists them, one a line).
  velquora_storage_open__deps: ['$velquoraStorage'],
  velquora_storage_open: function(prefixPtr, asidePtr) {
    var storage = velquoraStorage;
    var prefix = UTF8ToString(prefixPtr), aside = UTF8ToString(asidePtr);
    var area;
    storage.text = '';
    try {
      area = storage.area();
    } catch (error) {
      storage.text = 'the browser does not let this page use its storage (' + storage.describe(error) + ')';
      return -1;
    }
    try {
      // Private modes and full quotas show only when a write is refused.
      area.setItem('velquora-probe', '1');
      area.removeItem('velquora-probe');
    } catch (error) {
      storage.text = 'the browser\'s storage refuses to keep anything (' + storage.describe(error) + ')';
      return -1;
    }
    var unreadable = [];
    for (var i = 0; i < area.length; ++i) {
      var key = area.key(i);
      if (key !== null && key.startsWith(prefix) && !storage.isInteger(area.getItem(key))) unreadable.push(key);
    }
    var moved = [];
    unreadable.forEach(function(key) {
      var value = area.getItem(key);
      var target = aside + key.substring(prefix.length);
      for (var n = 2; area.getItem(target) !== null; ++n) target = aside + key.substring(prefix.length) + '#' + n;
      var line = 'the browser\'s storage held ' + JSON.stringify(value) + ' under ' + JSON.stringify(key) +
                 ', which is not an integer; ';
      try {
        area.setItem(target, value);
        area.removeItem(key);
        moved.push(line + 'it was moved to ' + JSON.stringify(target) + ' and the key reads as absent');
      } catch (error) {
        moved.push(line + 'it could not be moved aside (' + storage.describe(error) + ') and the key reads as an error');
      }
    });
    storage.text = moved.join('\n');
    return 0;
  },

  // 1 with the value at `valuePtr` when `key` holds an integer, 0 when it is absent, -1 on a
  // failure.
  velquora_storage_get__deps: ['$velquoraStorage'],
  velquora_storage_get: function(keyPtr, valuePtr) {
    var storage = velquoraStorage;
    var key = UTF8ToString(keyPtr);
    try {
      var text = storage.area().getItem(key);
      if (text === null) return 0;
      if (!storage.isInteger(text)) {
        storage.text = 'the browser\'s storage holds ' + JSON.stringify(text) + ' under ' + JSON.stringify(key) +
                       ', which is not an integer';
        return -1;
      }
      HEAP32[valuePtr >> 2] = Number(text);
      return 1;
    } catch (error) {
      storage.text = 'cannot read ' + JSON.stringify(key) + ' from the browser\'s storage (' + storage.describe(error) + ')';
      return -1;
    }
  },

  // Stores `value` under `key` (0), or -1 when the storage refuses it.
  velquora_storage_set__deps: ['$velquoraStorage'],
  velquora_storage_set: function(keyPtr, value) {
    var storage = velquoraStorage;
    var key = UTF8ToString(keyPtr);
    try {
      storage.area().setItem(key, String(value));
      return 0;
    } catch (error) {
      storage.text = 'cannot save ' + JSON.stringify(key) + ' in the browser\'s storage (' + storage.describe(error) + ')';
      return -1;
    }
  },

  velquora_storage_remove__deps: ['$velquoraStorage'],
  velquora_storage_remove: function(keyPtr) {
    var storage = velquoraStorage;
    var key = UTF8ToString(keyPtr);
    try {
      storage.area().removeItem(key);
      return 0;
    } catch (error) {
      storage.text = 'cannot remove ' + JSON.stringify(key) + ' from the browser\'s storage (' + storage.describe(error) + ')';
      return -1;
    }
  },

  // The last call's message: its length in bytes without the terminator when `size` is 0,
  // otherwise copied into `buffer` (at most `size` bytes with the terminator).
  velquora_storage_text__deps: ['$velquoraStorage'],
  velquora_storage_text: function(buffer, size) {
    var text = velquoraStorage.text;
    if (size === 0) return lengthBytesUTF8(text);
    stringToUTF8(text, buffer, size);
    return 0;
  },
});
