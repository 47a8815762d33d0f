# Lazy binding of the suite libraries: import stubs and the post-build import check.
# Included by platform/CMakeLists.txt; folders added before platform/ may include it too.
include_guard(GLOBAL)

find_program(TAV_PYTHON3 python3 HINTS /usr/bin REQUIRED)
find_program(TAV_NM nm REQUIRED)
find_program(TAV_READELF readelf REQUIRED)

# tav_import_stubs(<shared library target>) defines the static library
# tav_import_<target>: link it instead of the library, and the library is loaded on the
# first call into it. The stub follows the library's exported functions on every rebuild.
# Folders that need the same library share the first definition.
function(tav_import_stubs library)
    if(TARGET tav_import_${library})
        return()
    endif()
    set(generator ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/generate_import_stubs.py)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/tav_import_${library}.S)
    add_custom_command(
        OUTPUT ${stub}
        COMMAND ${TAV_PYTHON3} ${generator} $<TARGET_FILE:${library}> ${stub}
                --nm ${TAV_NM} --readelf ${TAV_READELF}
        DEPENDS ${library} ${generator}
        COMMENT "Generating import stub of ${library}"
        VERBATIM)
    add_library(tav_import_${library} STATIC ${stub})
    target_link_libraries(tav_import_${library} PUBLIC tav_platform)
endfunction()

# tav_import_system_stubs(<name> <imported library target> [FUNCTIONS <function>...])
# defines tav_import_<name> for a library of the system (libcurl, libcrypto): the same lazy
# binding, with the library's headers. The library is loaded by its SONAME on the first
# call, without the load hook, and never unloaded. FUNCTIONS limits the stub to the functions named (a call to any other fails to
# link), for a large library of which the program calls few.
function(tav_import_system_stubs name library)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" FUNCTIONS)
    if(TARGET tav_import_${name})
        return()
    endif()
    set(only)
    if(arg_FUNCTIONS)
        set(only --functions ${arg_FUNCTIONS})
    endif()
    set(generator ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/generate_import_stubs.py)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/tav_import_${name}.S)
    # Read here: imported targets are visible only in the folder that found them.
    get_target_property(file ${library} LOCATION)
    get_target_property(headers ${library} INTERFACE_INCLUDE_DIRECTORIES)
    add_custom_command(
        OUTPUT ${stub}
        COMMAND ${TAV_PYTHON3} ${generator} ${file} ${stub}
                --nm ${TAV_NM} --readelf ${TAV_READELF} --system ${only}
        DEPENDS ${file} ${generator}
        COMMENT "Generating import stub of ${name}"
        VERBATIM)
    add_library(tav_import_${name} STATIC ${stub})
    target_link_libraries(tav_import_${name} PUBLIC tav_platform)
    if(headers)
        target_include_directories(tav_import_${name} SYSTEM INTERFACE ${headers})
    endif()
endfunction()

# tav_check_program_imports(<executable target>) fails the build when the program binds a
# suite library or Qt at start-up, or imports data (which no import stub can carry).
function(tav_check_program_imports program)
    add_custom_command(TARGET ${program} POST_BUILD
        COMMAND ${TAV_PYTHON3} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_program_imports.py $<TARGET_FILE:${program}>
                --readelf ${TAV_READELF}
        VERBATIM)
endfunction()
