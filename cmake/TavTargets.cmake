# Shared conventions for targets of this project.

find_package(PkgConfig REQUIRED)

# Install folders of the layout: DIR/TavSNS, DIR/Common80, DIR/bin. The program and the
# common folder stay side by side wherever they go (the loader finds ../Common80 from the
# program's folder); a system package puts both under lib/tavsns and tav-host in bin.
set(TAV_INSTALL_ROOT "" CACHE STRING
    "Folder under the install prefix that holds TavSNS/ and Common80/ (empty: the prefix)")
if(TAV_INSTALL_ROOT)
    set(TAV_PROGRAM_DIR ${TAV_INSTALL_ROOT}/TavSNS)
    set(TAV_COMMON_DIR ${TAV_INSTALL_ROOT}/Common80)
else()
    set(TAV_PROGRAM_DIR TavSNS)
    set(TAV_COMMON_DIR Common80)
endif()
set(TAV_BIN_DIR bin)
# The program as tav-host finds it, relative to tav-host's own folder.
file(RELATIVE_PATH TAV_HOST_TO_PROGRAM /${TAV_BIN_DIR} /${TAV_PROGRAM_DIR}/TavSNS)

# The project's one version, for every program's --version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/TavVersion.h.in
               ${CMAKE_BINARY_DIR}/generated/TavVersion.h @ONLY)
add_library(tav_version INTERFACE)
target_include_directories(tav_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

# Build-tree mirror of the install layout, so tests can run the program the way it is
# installed: <build>/stage/TavSNS, <build>/stage/Common80, <build>/stage/bin (under
# TAV_INSTALL_ROOT when it is set).
set(TAV_STAGE_DIR ${CMAKE_BINARY_DIR}/stage)

# A suite shared library: staged into Common80, installed there, loaded on first use.
function(tav_suite_library target)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${TAV_STAGE_DIR}/${TAV_COMMON_DIR}
        BUILD_RPATH "$ORIGIN"
        INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${target} LIBRARY DESTINATION ${TAV_COMMON_DIR})
endfunction()

# A static library of the program (tav_<folder>); public headers sit beside sources.
function(tav_program_library target)
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# Headers of the suite libraries, without linking them: the program binds the libraries
# through import stubs, tests link the real shared libraries.
add_library(tav_suite_headers INTERFACE)
target_include_directories(tav_suite_headers INTERFACE
    ${CMAKE_SOURCE_DIR}/suite/TavBL80
    ${CMAKE_SOURCE_DIR}/suite/TavAtlExt80
    ${CMAKE_SOURCE_DIR}/suite/TavIMM80
    ${CMAKE_SOURCE_DIR}/webbrowser)

# A static library of the program built from every source in its folder.
function(tav_folder_library target)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_library(${target} STATIC ${sources})
    tav_program_library(${target})
    target_link_libraries(${target} PUBLIC tav_suite_headers)
endfunction()

# Adds every child folder of the current folder that has a CMakeLists.txt, so an area
# (a test suite, a benchmark, a tool) joins the build by existing.
function(tav_add_child_folders)
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# Worker-side headers of a service library (blocking network operations, the transport)
# sit in its detail/ folder, which only the library itself and the targets named here see:
# dialogs and flows reach the network through the job starters alone.
function(tav_use_private_headers target)
    foreach(folder IN LISTS ARGN)
        target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/${folder}/detail)
    endforeach()
endfunction()

# A language resource module: a binary Qt resource file (rcc --binary) built at `output`
# from everything under source_dir's dialogs/, bitmaps/, menus/ and strings/ (see
# resources/README.md), so new resources need no CMake change.
function(tav_resource_module output source_dir)
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS RELATIVE ${source_dir}
        ${source_dir}/dialogs/* ${source_dir}/bitmaps/* ${source_dir}/menus/*
        ${source_dir}/strings/*)
    list(SORT inputs)
    set(entries "")
    foreach(input IN LISTS inputs)
        string(APPEND entries "    <file alias=\"${input}\">${source_dir}/${input}</file>\n")
    endforeach()
    get_filename_component(name ${output} NAME)
    get_filename_component(output_dir ${output} DIRECTORY)
    set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
    file(CONFIGURE OUTPUT ${qrc} @ONLY CONTENT
        "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n${entries}</qresource>\n</RCC>\n")
    list(TRANSFORM inputs PREPEND ${source_dir}/ OUTPUT_VARIABLE input_paths)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
        COMMAND Qt6::rcc --binary -o ${output} ${qrc}
        DEPENDS ${qrc} ${input_paths}
        COMMENT "Building language module ${name}"
        VERBATIM)
endfunction()

# Headers are found by file name along include paths that several folders share, so two
# headers of one name would let the include order pick one silently (and a compiler cache
# does not notice a new header shadowing an old one). Refuse the second name at configure.
function(tav_check_header_names)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/*.h)
    list(FILTER headers EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/(build[^/]*|\\.git)/")
    set(seen_names "")
    foreach(header IN LISTS headers)
        get_filename_component(name ${header} NAME)
        list(FIND seen_names ${name} index)
        if(NOT index EQUAL -1)
            list(GET headers_by_name ${index} first)
            message(FATAL_ERROR "Two headers named ${name}: ${first} and ${header}")
        endif()
        list(APPEND seen_names ${name})
        list(APPEND headers_by_name ${header})
    endforeach()
endfunction()
