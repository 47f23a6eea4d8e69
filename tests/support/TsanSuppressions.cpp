// The loopback server's HTTP library is a prebuilt shared library that ThreadSanitizer did not
// instrument: it sees the library's memcpy and memcmp calls but neither its atomics nor the order
// they give, so it reports races between the server's own worker threads. The accesses made from
// inside that library are left out; every access our code makes is still checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\n";
}
