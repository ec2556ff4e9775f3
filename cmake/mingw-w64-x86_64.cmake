# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads), so that the Win32
# side of the platform layer is built and tested here, under Wine (scripts/test-wine).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# The compiled libraries that scripts/windows-deps builds (curl, OpenSSL, ICU, Boost.URL) lie in
# its prefix, with CMake package files of their own that find_package takes before its modules.
set(LAUNCHER_WINDOWS_DEPS "" CACHE PATH "The prefix that scripts/windows-deps printed")
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET} ${LAUNCHER_WINDOWS_DEPS})
set(CMAKE_FIND_PACKAGE_PREFER_CONFIG ON)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained executables: no libstdc++, libgcc or winpthread DLLs to put next to them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
