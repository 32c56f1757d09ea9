find_program(PROTOC protoc REQUIRED)
pkg_get_variable(protobuf_include_directory protobuf includedir)

# orvel_protocol(<name> FOLDER <dir> USERS <regex>)
#
# Compiles every schema under the folder for the full runtime, whose descriptors give the records their text form and
# their comparison. The sources whose paths match USERS can include the generated headers by their schemas' paths;
# nothing else sees them.
function(orvel_protocol name)
    cmake_parse_arguments(ARG "" "FOLDER;USERS" "" ${ARGN})
    set(folder ${PROJECT_SOURCE_DIR}/${ARG_FOLDER})
    set(output ${PROJECT_BINARY_DIR}/${name})
    file(GLOB_RECURSE schemas RELATIVE ${folder} CONFIGURE_DEPENDS ${folder}/*.proto)
    list(TRANSFORM schemas PREPEND ${folder}/ OUTPUT_VARIABLE inputs)

    # The runtime brings its own well-known types; a copy generated here once would hide them.
    file(REMOVE_RECURSE ${output}/google)
    list(TRANSFORM schemas REPLACE "(.+)\\.proto" "${output}/\\1.pb.h" OUTPUT_VARIABLE headers)
    list(TRANSFORM schemas REPLACE "(.+)\\.proto" "${output}/\\1.pb.cc" OUTPUT_VARIABLE bodies)
    add_custom_command(OUTPUT ${headers} ${bodies}
        COMMAND ${PROTOC} -I${folder} -I${protobuf_include_directory} --cpp_out=${output} ${schemas}
        DEPENDS ${inputs}
        COMMENT "Compiling the schemas of ${ARG_FOLDER}"
        VERBATIM)
    add_custom_target(${name}_headers DEPENDS ${headers})

    # Each in its own unit: the generated sources of the full runtime share the names of their file-local tables. What
    # they all include is precompiled, from the folder's list of it.
    # The generated sources read the wire: they count the paths they take where their folder is counted.
    orvel_counted(counted ${ARG_FOLDER})
    if(NOT counted)
        set(no_counters ${ORVEL_NO_COUNTERS})
    endif()
    add_library(${name} STATIC ${bodies})
    target_compile_options(${name} PRIVATE -w -isystem${name} ${no_counters})
    target_link_libraries(${name} PRIVATE PkgConfig::Protocol)
    add_dependencies(${name} ${name}_headers)
    orvel_precompiled_header(${name}_runtime ${ARG_FOLDER}/runtime.h OPTIONS -w ${no_counters})
    orvel_use_precompiled_header(${name} ${name}_runtime)

    set(ORVEL_PROTOCOL ${name} PARENT_SCOPE)
    set(ORVEL_PROTOCOL_USERS ${ARG_USERS} PARENT_SCOPE)
endfunction()

# Shows the generated headers to those of a module's sources that may use them. The path is relative to the build
# directory, so that checkouts share what they compile.
function(orvel_use_protocol target)
    get_target_property(users ${target} SOURCES)
    list(FILTER users INCLUDE REGEX ${ORVEL_PROTOCOL_USERS})
    if(users)
        set_property(SOURCE ${users} APPEND PROPERTY COMPILE_OPTIONS -isystem${ORVEL_PROTOCOL})
        target_link_libraries(${target} PRIVATE ${ORVEL_PROTOCOL})
        add_dependencies(${target} ${ORVEL_PROTOCOL}_headers)
    endif()
endfunction()
