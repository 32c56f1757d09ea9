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
    set_property(TARGET ${name} PROPERTY ORVEL_HEADER ${header})
    set_property(TARGET ${name} PROPERTY ORVEL_OPTIONS ${ARG_OPTIONS})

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

# orvel_precompiled_header_variant(<name> <suffix> <variable> <option>...)
#
# The form of a precompiled header that sources compiled with more options use, `<name>_<suffix>`, made the first time
# one needs it: clang refuses a header precompiled without the fuzzer's counters, or at another size optimisation, for a
# file compiled with them. One that was precompiled with all of the options already serves.
function(orvel_precompiled_header_variant name suffix out)
    get_target_property(options ${name} ORVEL_OPTIONS)
    if(NOT options)
        set(options "")
    endif()
    set(serves TRUE)
    foreach(option ${ARGN})
        if(NOT option IN_LIST options)
            set(serves FALSE)
        endif()
    endforeach()
    if(serves)
        set(${out} ${name} PARENT_SCOPE)
        return()
    endif()
    if(NOT TARGET ${name}_${suffix})
        get_target_property(header ${name} ORVEL_HEADER)
        get_target_property(libraries ${name} LINK_LIBRARIES)
        orvel_precompiled_header(${name}_${suffix} ${header} OPTIONS ${options} ${ARGN})
        if(libraries)
            target_link_libraries(${name}_${suffix} PRIVATE ${libraries})
        endif()
    endif()
    set(${out} ${name}_${suffix} PARENT_SCOPE)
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

# orvel_merge_scope(<variable> <folder> <depth> <root>...)
#
# The folder that a unit may span from a source's folder: the folder's first <depth> levels below the root that holds
# it, or the folder itself when it lies no deeper.
function(orvel_merge_scope variable folder depth)
    foreach(root ${ARGN})
        string(FIND "${folder}/" "${root}/" at)
        if(root STREQUAL ".")
            set(rest "${folder}")
            set(prefix "")
        elseif(at EQUAL 0)
            string(LENGTH "${root}" length)
            string(SUBSTRING "${folder}" ${length} -1 rest)
            string(REGEX REPLACE "^/" "" rest "${rest}")
            set(prefix "${root}/")
        else()
            continue()
        endif()
        string(REPLACE "/" ";" levels "${rest}")
        list(LENGTH levels count)
        if(count GREATER depth)
            list(SUBLIST levels 0 ${depth} levels)
            list(JOIN levels "/" rest)
            set(${variable} "${prefix}${rest}" PARENT_SCOPE)
        endif()
        return()
    endforeach()
endfunction()

# orvel_merge_sources(<target> SOURCES <source>... ROOTS <dir>... DEPTH <levels> [BATCH <files>])
#
# Compiles a module's sources in units of up to BATCH files of one folder (ORVEL_UNITY_BATCH unless said), which share
# the parsing of what they include and emit once what their headers define. With ORVEL_UNITY_SPAN, a unit may take the
# files of several folders under one folder that lies DEPTH levels below the module's own (ROOTS), a feature's folder as
# a rule: most folders hold fewer files than a unit, and their neighbours include much the same. The files stay in the
# order of their paths, so a unit holds neighbours. Only files with the same options of their own are merged, and the
# unit takes those options. A file that cannot share a unit with its neighbours says so with
# SKIP_UNITY_BUILD_INCLUSION. Each unit includes its files by a path relative to itself, which is the same in every
# checkout, so that checkouts still share what they compile.
function(orvel_merge_sources target)
    cmake_parse_arguments(ARG "" "DEPTH;BATCH" "SOURCES;ROOTS" ${ARGN})
    if(NOT ARG_BATCH)
        set(ARG_BATCH ${ORVEL_UNITY_BATCH})
    endif()
    set(output ${CMAKE_CURRENT_BINARY_DIR}/unity/${target})
    set(batches "")
    foreach(source ${ARG_SOURCES})
        get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
        if(skip OR IS_ABSOLUTE ${source})
            continue()
        endif()
        get_source_file_property(options ${source} COMPILE_OPTIONS)
        get_source_file_property(definitions ${source} COMPILE_DEFINITIONS)
        if(NOT options)
            set(options "")
        endif()
        if(NOT definitions)
            set(definitions "")
        endif()
        get_filename_component(folder ${source} DIRECTORY)
        if(ORVEL_UNITY_SPAN)
            orvel_merge_scope(folder "${folder}" ${ARG_DEPTH} ${ARG_ROOTS})
        endif()
        string(MAKE_C_IDENTIFIER "${folder}|${options}|${definitions}" batch)
        if(NOT DEFINED files_${batch})
            list(APPEND batches ${batch})
            set(folder_${batch} ${folder})
            set(options_${batch} "${options}")
            set(definitions_${batch} "${definitions}")
        endif()
        list(APPEND files_${batch} ${source})
    endforeach()

    foreach(batch ${batches})
        list(SORT files_${batch})
        list(LENGTH files_${batch} count)
        if(count LESS 2)
            continue()
        endif()
        # Evenly sized units, none above the batch size.
        math(EXPR units "(${count} + ${ARG_BATCH} - 1) / ${ARG_BATCH}")
        string(MAKE_C_IDENTIFIER "${target}/${folder_${batch}}" stem)
        if(options_${batch} OR definitions_${batch})
            string(SHA1 digest "${options_${batch}}|${definitions_${batch}}")
            string(SUBSTRING ${digest} 0 8 digest)
            string(APPEND stem _${digest})
        endif()
        foreach(unit RANGE 1 ${units})
            set(unit_file ${output}/${stem}_${unit}.cpp)
            set(content "")
            set(index 0)
            foreach(source ${files_${batch}})
                math(EXPR slot "${index} * ${units} / ${count} + 1")
                math(EXPR index "${index} + 1")
                if(slot EQUAL unit)
                    file(RELATIVE_PATH path ${output} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
                    string(APPEND content "#include \"${path}\"\n")
                endif()
            endforeach()
            file(CONFIGURE OUTPUT ${unit_file} CONTENT "${content}")
            target_sources(${target} PRIVATE ${unit_file})
            if(options_${batch})
                set_property(SOURCE ${unit_file} PROPERTY COMPILE_OPTIONS "${options_${batch}}")
            endif()
            if(definitions_${batch})
                set_property(SOURCE ${unit_file} PROPERTY COMPILE_DEFINITIONS "${definitions_${batch}}")
            endif()
        endforeach()
        set_source_files_properties(${files_${batch}} PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()
endfunction()

# orvel_listed(<variable> <path> <entry>...)
#
# Whether the source or folder at the path, from the root of the tree, is one of the entries, or lies under one.
function(orvel_listed variable path)
    set(listed FALSE)
    foreach(entry ${ARGN})
        string(FIND "${path}/" "${entry}/" at)
        if(at EQUAL 0)
            set(listed TRUE)
            break()
        endif()
    endforeach()
    set(${variable} ${listed} PARENT_SCOPE)
endfunction()

# orvel_split_sources(<predicate> <matched> <rest> <source>...)
#
# Parts the sources, relative to the current folder, by what the predicate (orvel_counted, orvel_cold) says of each one's
# path from the root of the tree.
function(orvel_split_sources predicate matched rest)
    set(yes "")
    set(no "")
    foreach(source ${ARGN})
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
        cmake_language(CALL ${predicate} is ${path})
        if(is)
            list(APPEND yes ${source})
        else()
            list(APPEND no ${source})
        endif()
    endforeach()
    set(${matched} ${yes} PARENT_SCOPE)
    set(${rest} ${no} PARENT_SCOPE)
endfunction()

# orvel_counted(<variable> <path>)
#
# Whether the source or folder at the path, from the root of the tree, counts the paths it takes under ORVEL_FUZZ: those
# that ORVEL_COUNTED_SOURCES names (cmake/counted.cmake), and what lies under them.
function(orvel_counted variable path)
    orvel_listed(counted "${path}" ${ORVEL_COUNTED_SOURCES})
    set(${variable} ${counted} PARENT_SCOPE)
endfunction()

# orvel_aligned(<variable> <path>)
#
# Whether the source at the path, from the root of the tree, is compiled with ORVEL_ALIGNED_OPTIONS: it lies under one
# of ORVEL_ALIGNED_SOURCES (cmake/aligned.cmake).
function(orvel_aligned variable path)
    orvel_listed(aligned "${path}" ${ORVEL_ALIGNED_SOURCES})
    set(${variable} ${aligned} PARENT_SCOPE)
endfunction()

# orvel_cold(<variable> <path>)
#
# Whether the source at the path, from the root of the tree, is compiled with ORVEL_COLD_OPTIONS: it lies under one of
# ORVEL_COLD_SOURCES and under none of ORVEL_HOT_SOURCES (cmake/cold.cmake), and it counts no paths.
function(orvel_cold variable path)
    set(cold FALSE)
    if(ORVEL_COLD_OPTIONS)
        orvel_listed(cold "${path}" ${ORVEL_COLD_SOURCES})
        orvel_listed(hot "${path}" ${ORVEL_HOT_SOURCES})
        set(counted FALSE)
        if(ORVEL_FUZZ)
            orvel_counted(counted "${path}")
        endif()
        if(hot OR counted)
            set(cold FALSE)
        endif()
    endif()
    set(${variable} ${cold} PARENT_SCOPE)
endfunction()

# orvel_module(<name> FOLDERS <dir>... [EXCLUDE <dir>...] [PUBLIC <lib>...] [PRIVATE <lib>...] [PCH <name>]
#              [OPTIONS <option>...] [MERGE_DEPTH <levels>] [LIBRARIES <dir>...])
#
# Every source under the folders, but for a main.cpp. A module is a set of objects and not an archive, because the linker
# would drop from an archive the files whose only purpose is to register something. Under ORVEL_FUZZ, a module whose
# sources are partly counted keeps those apart, as `<name>_counted`, which a program takes with it; the others are
# compiled without the counters, and with a precompiled header to match. With ORVEL_UNITY_SPAN, a merged unit spans the
# folders under one that lies MERGE_DEPTH levels below the module's folders: 2 unless said, a feature's folder such as
# src/town/member. LIBRARIES are the folders of the shared libraries that a program makes of the module where it takes it
# as shared (orvel_program). Under ORVEL_COLD_OPTIONS, its cold sources (orvel_cold) are kept apart as `<name>_cold`,
# compiled with those options and a precompiled header to match, in units of up to ORVEL_COLD_UNITY_BATCH files where
# that is set, which a program takes after every other part.
function(orvel_module name)
    cmake_parse_arguments(ARG "" "PCH;MERGE_DEPTH" "FOLDERS;EXCLUDE;PUBLIC;PRIVATE;OPTIONS;LIBRARIES" ${ARGN})
    if(NOT ARG_MERGE_DEPTH)
        set(ARG_MERGE_DEPTH 2)
    endif()
    list(TRANSFORM ARG_FOLDERS APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "(^|/)main\\.cpp$")
    foreach(folder ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()
    if(NOT ARG_PCH)
        set(ARG_PCH pch)
    endif()
    # Tools and tests name their headers from the root of the tree, which the client's own code cannot see.
    if(NOT ARG_FOLDERS MATCHES "^src")
        set(tree_includes TREE_INCLUDES)
    endif()
    set(usage PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE} ${tree_includes} MERGE_ROOTS ${ARG_FOLDERS}
        MERGE_DEPTH ${ARG_MERGE_DEPTH})

    if(ORVEL_ALIGNED_OPTIONS)
        orvel_split_sources(orvel_aligned aligned rest ${sources})
        if(aligned)
            set_property(SOURCE ${aligned} APPEND PROPERTY COMPILE_OPTIONS ${ORVEL_ALIGNED_OPTIONS})
        endif()
    endif()
    orvel_split_sources(orvel_cold cold sources ${sources})
    if(cold)
        set(cold_pch ${ARG_PCH})
        if(ORVEL_FUZZ)
            orvel_precompiled_header_variant(${cold_pch} uncounted cold_pch ${ORVEL_NO_COUNTERS})
        endif()
        orvel_precompiled_header_variant(${cold_pch} cold cold_pch ${ORVEL_COLD_OPTIONS})
        set(cold_batch ${ORVEL_UNITY_BATCH})
        if(ORVEL_COLD_UNITY_BATCH)
            set(cold_batch ${ORVEL_COLD_UNITY_BATCH})
        endif()
        orvel_objects(${name}_cold SOURCES ${cold} PCH ${cold_pch}
            OPTIONS ${ARG_OPTIONS} ${ORVEL_NO_COUNTERS} ${ORVEL_COLD_OPTIONS} ${usage} MERGE_BATCH ${cold_batch})
    endif()

    if(NOT sources)
        set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
        file(CONFIGURE OUTPUT ${sources} CONTENT "")
    endif()
    set(counted ${sources})
    set(uncounted "")
    if(ORVEL_FUZZ)
        orvel_split_sources(orvel_counted counted uncounted ${sources})
    endif()

    if(uncounted)
        orvel_precompiled_header_variant(${ARG_PCH} uncounted uncounted_pch ${ORVEL_NO_COUNTERS})
        orvel_objects(${name} SOURCES ${uncounted} PCH ${uncounted_pch} OPTIONS ${ARG_OPTIONS} ${ORVEL_NO_COUNTERS}
            ${usage})
        if(counted)
            orvel_objects(${name}_counted SOURCES ${counted} PCH ${ARG_PCH} OPTIONS ${ARG_OPTIONS} ${usage})
            set_property(TARGET ${name} PROPERTY ORVEL_COUNTED_PART ${name}_counted)
        endif()
    else()
        orvel_objects(${name} SOURCES ${counted} PCH ${ARG_PCH} OPTIONS ${ARG_OPTIONS} ${usage})
    endif()
    set_property(TARGET ${name} PROPERTY ORVEL_LIBRARIES ${ARG_LIBRARIES})
    if(cold)
        set_property(TARGET ${name} PROPERTY ORVEL_COLD_PART ${name}_cold)
    endif()
endfunction()

# orvel_objects(<name> SOURCES <source>... PCH <name> [PUBLIC <lib>...] [PRIVATE <lib>...] [OPTIONS <option>...]
#               [TREE_INCLUDES] [MERGE_ROOTS <dir>... MERGE_DEPTH <levels>] [MERGE_BATCH <files>])
function(orvel_objects name)
    cmake_parse_arguments(ARG "TREE_INCLUDES" "PCH;MERGE_DEPTH;MERGE_BATCH" "SOURCES;PUBLIC;PRIVATE;OPTIONS;MERGE_ROOTS"
        ${ARGN})
    add_library(${name} OBJECT ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    orvel_use_protocol(${name})
    if(ORVEL_UNITY_BATCH GREATER 1)
        orvel_merge_sources(${name} SOURCES ${ARG_SOURCES} ROOTS ${ARG_MERGE_ROOTS} DEPTH ${ARG_MERGE_DEPTH}
            BATCH ${ARG_MERGE_BATCH})
    endif()
    orvel_use_precompiled_header(${name} ${ARG_PCH})
    target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
    if(ARG_TREE_INCLUDES)
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    endif()
endfunction()

# orvel_program(<name> MAIN <file> MODULES <module>... [SHARED <module>...])
#
# Of the copies of an inline function or a template that several objects hold, the linker keeps the first. A program
# takes its modules' counted parts first, so that a fuzz target counts a reader's copies wherever they are shared, and
# their cold parts last, so that the code that runs at every frame keeps its own copies wherever it shares them.
#
# The modules named SHARED as well, whose objects must be position-independent, are linked as shared libraries instead,
# one for each of their LIBRARIES folders (orvel_module), and a change to one relinks that library alone: the program
# is not linked again when only its libraries have changed, and exports all its symbols so that what a library adds
# finds them. Each object is in one library or in the program, never in two. A library calls its own copy of the
# functions it holds, inline functions and templates among them (orvel_shared_libraries); what they keep is the
# program's, and else the first library's, as in a program linked whole: a function's static object, a class's virtual
# table and its type. A library's static objects are made before the program's own.
function(orvel_program name)
    cmake_parse_arguments(ARG "" "MAIN" "MODULES;SHARED" ${ARGN})
    set(counted "")
    set(modules "")
    set(cold "")
    set(libraries "")
    foreach(module ${ARG_MODULES})
        get_target_property(part ${module} ORVEL_COUNTED_PART)
        get_target_property(cold_part ${module} ORVEL_COLD_PART)
        if(module IN_LIST ARG_SHARED)
            orvel_shared_libraries(${module} module_libraries)
            list(APPEND libraries ${module_libraries})
            continue()
        endif()
        if(part)
            list(APPEND counted ${part})
        endif()
        list(APPEND modules ${module})
        if(cold_part)
            list(APPEND cold ${cold_part})
        endif()
    endforeach()
    add_executable(${name} ${ARG_MAIN})
    target_link_libraries(${name} PRIVATE ${counted} ${modules} ${cold} ${libraries} Threads::Threads)
    if(libraries)
        set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON LINK_DEPENDS_NO_SHARED ON)
    endif()
    orvel_use_precompiled_header(${name} pch)
endfunction()

# orvel_shared_libraries(<module> <variable>)
#
# The shared libraries of a module, made the first time that a program asks for them, one for each of its LIBRARIES
# folders: a folder that ends in "/*" stands for each folder in it, and the files directly in it make one more. Every
# source of the module must be in exactly one of them.
function(orvel_shared_libraries module out)
    get_target_property(made ${module} ORVEL_SHARED_LIBRARIES)
    if(made)
        set(${out} ${made} PARENT_SCOPE)
        return()
    endif()
    if(ORVEL_UNITY_BATCH GREATER 1)
        message(FATAL_ERROR "The shared libraries of ${module} are made from files compiled alone, not in merged units")
    endif()
    get_target_property(folders ${module} ORVEL_LIBRARIES)
    get_target_property(part ${module} ORVEL_COUNTED_PART)
    get_target_property(cold_part ${module} ORVEL_COLD_PART)
    set(parts ${module})
    foreach(extra ${part} ${cold_part})
        if(extra)
            list(APPEND parts ${extra})
        endif()
    endforeach()

    # Each source's library, by its folder from the root of the tree.
    set(keys "")
    foreach(target ${parts})
        get_target_property(sources ${target} SOURCES)
        foreach(source ${sources})
            set(key "")
            foreach(folder ${folders})
                if(folder MATCHES "^(.*)/\\*$")
                    set(parent ${CMAKE_MATCH_1})
                    if(source MATCHES "^${parent}/([^/]+)/")
                        set(key ${parent}/${CMAKE_MATCH_1})
                    elseif(source MATCHES "^${parent}/[^/]+$")
                        set(key ${parent})
                    endif()
                elseif(source MATCHES "^${folder}/")
                    set(key ${folder})
                endif()
                if(key)
                    break()
                endif()
            endforeach()
            if(NOT key)
                message(FATAL_ERROR "${source} of ${module} is in none of its LIBRARIES folders: ${folders}")
            endif()
            list(APPEND keys ${key})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES keys)

    set(libraries "")
    foreach(key ${keys})
        string(MAKE_C_IDENTIFIER ${key} id)
        set(library ${module}_${id})
        # The objects of the folder, and in it of the folder's own files where the key is a parent of others'.
        string(REPLACE "." "\\." pattern "${key}")
        if(key IN_LIST folders OR NOT "${key}/*" IN_LIST folders)
            set(pattern "${pattern}/")
        else()
            set(pattern "${pattern}/[^/]+$")
        endif()
        set(objects "")
        foreach(target ${parts})
            list(APPEND objects "$<FILTER:$<TARGET_OBJECTS:${target}>,INCLUDE,/${target}\\.dir/(\\./)?${pattern}>")
        endforeach()
        add_library(${library} SHARED ${objects})
        add_dependencies(${library} ${parts})
        set_target_properties(${library} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib LINKER_LANGUAGE CXX)
        # A library's calls to the functions it holds itself are bound when it is linked, and not by the loader at
        # every start, which then looks up half as many names (some 84,000 against 157,000) and spends some 90 ms
        # less. Only functions: the data is still looked up, so that a function's static object, a virtual table or
        # a type's identity is one for the whole program. A function's address may differ from one library to the
        # next, and nothing compares one across them.
        target_link_options(${library} PRIVATE -Wl,-Bsymbolic-functions)
        list(APPEND libraries ${library})
    endforeach()
    set_property(TARGET ${module} PROPERTY ORVEL_SHARED_LIBRARIES ${libraries})
    set(${out} ${libraries} PARENT_SCOPE)
endfunction()
