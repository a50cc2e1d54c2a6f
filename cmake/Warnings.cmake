# Every target of the project compiles with the same warnings. With
# QUILLMARK_WERROR (set by ./dev and so by CI) they are errors; a plain cmake
# build, such as a packager's with another compiler, only shows them.
option(QUILLMARK_WERROR "Treat compiler warnings as errors (./dev and CI turn this on)" OFF)

function(quillmark_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wshadow -Wnon-virtual-dtor -Wcast-align -Wunused -Woverloaded-virtual
    -Wimplicit-fallthrough)
  if(QUILLMARK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
