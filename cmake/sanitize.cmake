# Sanitized builds. DEXLO_SANITIZE builds everything with AddressSanitizer
# (LeakSanitizer included) and UndefinedBehaviorSanitizer; DEXLO_FUZZ, with
# clang, adds libFuzzer's coverage to the same and builds the fuzz targets.
# Every executable of such a build carries the run-time defaults and the
# leak suppressions of cmake/sanitize/, so a plain ctest in its folder runs
# with them and any report ends the process with a failure.

option(DEXLO_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DEXLO_FUZZ "Build the fuzz targets (clang with libFuzzer); implies the sanitizers" OFF)

if(NOT DEXLO_SANITIZE AND NOT DEXLO_FUZZ)
  return()
endif()

# The standard library's own bounds checks too (operator[] of a vector or a
# string within its capacity is past ASan's sight).
set(DEXLO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
add_compile_options(${DEXLO_SANITIZER_FLAGS})
add_link_options(-fsanitize=address,undefined)

if(DEXLO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "DEXLO_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The suppression file is compiled in, so no run needs LSAN_OPTIONS to find it.
set(DEXLO_LSAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/sanitize/lsan.supp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DEXLO_LSAN_SUPPRESSIONS})
file(READ ${DEXLO_LSAN_SUPPRESSIONS} DEXLO_LSAN_SUPPRESSION_TEXT)
configure_file(${CMAKE_CURRENT_LIST_DIR}/sanitize/defaults.cpp.in
               ${PROJECT_BINARY_DIR}/sanitize/defaults.cpp @ONLY)
add_library(dexlo_sanitizer_defaults OBJECT ${PROJECT_BINARY_DIR}/sanitize/defaults.cpp)
set_target_properties(dexlo_sanitizer_defaults PROPERTIES AUTOMOC OFF)
# Linked into every executable made after this point (libraries need none).
link_libraries($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:dexlo_sanitizer_defaults>)
