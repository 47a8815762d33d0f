# TAV_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer on everything built here
# (clang). The runtime is linked as a shared library: the suite libraries are linked with
# --no-undefined and must find its symbols too; programs find it by their run path. Any
# finding ends the process with a failure.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAV_SANITIZE needs clang (CC=clang CXX=clang++)")
endif()

# Quicker to build and to run than -O2 -g, with file and line in every report.
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")

set(TAV_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                       -fno-omit-frame-pointer)
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${TAV_SANITIZE_FLAGS}>")
add_link_options(${TAV_SANITIZE_FLAGS} -shared-libsan)

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
                OUTPUT_VARIABLE TAV_SANITIZER_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT EXISTS ${TAV_SANITIZER_RUNTIME})
    message(FATAL_ERROR "no AddressSanitizer runtime for ${CMAKE_CXX_COMPILER}")
endif()
get_filename_component(TAV_SANITIZER_RUNTIME_DIR ${TAV_SANITIZER_RUNTIME} DIRECTORY)
add_link_options(-Wl,-rpath,${TAV_SANITIZER_RUNTIME_DIR})
