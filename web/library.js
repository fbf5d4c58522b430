// Calls from the game into its page. The dependencies are the runtime's own helpers that SDL's
// browser code calls by name, so that the linker keeps them.
mergeInto(LibraryManager.library, {
  murkdelve_started__deps: ['$autoResumeAudioContext', '$dynCall'],
  murkdelve_started: function () {
    if (Module['onGameStarted']) Module['onGameStarted']();
  },
});
