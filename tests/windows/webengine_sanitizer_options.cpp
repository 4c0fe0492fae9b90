// What the sanitizers are told in the browser window's tests, and only there. Qt WebEngine runs
// Chromium inside the test's process, and Chromium's own code, outside this project, trips two
// checks:
// - When a page is deleted, Chromium deletes an object of 88 bytes through a pointer to a base
//   of 24 bytes (a sized delete of the wrong type inside libQt6WebEngineCore, on every page's
//   teardown). AddressSanitizer offers no suppression for that one report, so its check
//   (new_delete_type_mismatch) is off in this test binary; every other check stays, and the
//   project's other test binaries keep this one too.
// - At exit Chromium leaves its singletons and a small piece of each page it has shown, and the
//   system's font and device libraries it calls keep their caches: leaks allocated in
//   libQt6WebEngineCore, libfontconfig and libudev are suppressed. (LeakSanitizer matches a
//   library anywhere in a leak's stack, so a leak of ours made inside a callback from the engine
//   would be suppressed too; the window's callbacks allocate nothing that outlives them.)
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n"
           "leak:libudev.so\n";
}
#endif
