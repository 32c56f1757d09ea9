# orvel_precompiled_header(<name> <header> [OPTIONS <option>...])
#
# A precompiled header holds absolute paths, so every checkout builds its own. The checksum written beside it is what
# ccache hashes in its place. Its users must be compiled with the same options.
function(orvel_precompiled_header name header)
    cmake_parse_arguments(ARG "" "" "OPTIONS" ${ARGN})
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${empty} CONTENT "")
    add_library(${name} OBJECT ${empty})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_precompile_headers(${name} PRIVATE <${header}>)
    target_compile_options(${name} PRIVATE -Xclang -fno-pch-timestamp ${ARG_OPTIONS})
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")

    set(pch ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch)
    add_custom_command(OUTPUT ${pch}.sum
        COMMAND echo "#include <${header}>" | ${CMAKE_CXX_COMPILER} -std=c++20 -I. -Isrc ${ARG_OPTIONS} -E -dD -xc++ -
            | sha256sum > ${pch}.sum
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        DEPENDS ${pch}
        VERBATIM)
    add_custom_target(${name}_checksum DEPENDS ${pch}.sum)
    add_dependencies(${name}_checksum ${name})
endfunction()

# CMake's own REUSE_FROM would put an absolute path on every command line, where ccache cannot make it relative.
function(orvel_use_precompiled_header target name)
    get_target_property(directory ${name} BINARY_DIR)
    set(pch ${directory}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch)
    file(RELATIVE_PATH relative_pch ${PROJECT_BINARY_DIR} ${pch})
    get_target_property(sources ${target} SOURCES)
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${pch}.sum)
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -include-pch -Xclang ${relative_pch}")
    add_dependencies(${target} ${name}_checksum)
endfunction()

# orvel_module(<name> FOLDERS <dir>... [EXCLUDE <dir>...] [PUBLIC <lib>...] [PRIVATE <lib>...] [PCH <name>])
#
# Every source under the folders, but for a main.cpp. A module is a set of objects and not an archive, because the linker
# would drop from an archive the files whose only purpose is to register something.
function(orvel_module name)
    cmake_parse_arguments(ARG "" "PCH" "FOLDERS;EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
    list(TRANSFORM ARG_FOLDERS APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "(^|/)main\\.cpp$")
    foreach(folder ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()
    if(NOT ARG_PCH)
        set(ARG_PCH pch)
    endif()

    if(NOT sources)
        set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
        file(CONFIGURE OUTPUT ${sources} CONTENT "")
    endif()

    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    orvel_use_precompiled_header(${name} ${ARG_PCH})
    orvel_use_protocol(${name})
    # Tools and tests name their headers from the root of the tree, which the client's own code cannot see.
    if(NOT ARG_FOLDERS MATCHES "^src")
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    endif()
endfunction()

# orvel_program(<name> MAIN <file> MODULES <module>...)
function(orvel_program name)
    cmake_parse_arguments(ARG "" "MAIN" "MODULES" ${ARGN})
    add_executable(${name} ${ARG_MAIN})
    target_link_libraries(${name} PRIVATE ${ARG_MODULES} Threads::Threads)
    orvel_use_precompiled_header(${name} pch)
endfunction()
