// Holds the compiled pictures; see CMakeLists.txt.
