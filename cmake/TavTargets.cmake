# Shared conventions for targets of this project.

find_package(PkgConfig REQUIRED)

# Install folders of the layout: DIR/TavSNS, DIR/Common80, DIR/bin.
set(TAV_PROGRAM_DIR TavSNS)
set(TAV_COMMON_DIR Common80)
set(TAV_BIN_DIR bin)

# Build-tree mirror of the install layout, so tests can run the program the way it is
# installed: <build>/stage/TavSNS, <build>/stage/Common80, <build>/stage/bin.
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
