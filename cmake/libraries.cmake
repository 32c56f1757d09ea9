find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Each layer sees the headers of its own libraries only.
pkg_check_modules(Base REQUIRED IMPORTED_TARGET fmt libcrypto zlib liblz4 RapidJSON)
pkg_check_modules(Engine REQUIRED IMPORTED_TARGET
    sdl2 glesv2 freetype2 harfbuzz icu-uc icu-i18n libpng libjpeg pugixml libcurl
    libavcodec libavformat libavutil libswscale libswresample tinygltf)
pkg_check_modules(Game REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(Protocol REQUIRED IMPORTED_TARGET protobuf)
pkg_check_modules(ContentBuilder REQUIRED IMPORTED_TARGET
    librsvg-2.0 pugixml libavcodec libavformat libavutil libswscale tinygltf)
pkg_check_modules(StandIn REQUIRED IMPORTED_TARGET cpp-httplib openssl)

# These libraries ask for flags that would set their users apart from the precompiled header.
set_property(TARGET PkgConfig::Engine PROPERTY INTERFACE_COMPILE_OPTIONS "")
set_property(TARGET PkgConfig::Game PROPERTY INTERFACE_COMPILE_OPTIONS "")
set_property(TARGET PkgConfig::ContentBuilder PROPERTY INTERFACE_COMPILE_OPTIONS "")

# The files that include RapidJSON's headers, which are templates that each file builds for itself, so that all of them
# must be built alike. Its vector scanning, which reads sixteen bytes at a time, is on where every processor has it. Its
# document.h (in 1.1) holds a member that cannot compile, and that nothing uses; Clang 19 looks at it all the same unless
# it is told to parse templates only as they are used.
function(orvel_uses_json_library)
    set(definitions "")
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
        set(definitions RAPIDJSON_SSE2)
    endif()
    set_source_files_properties(${ARGN} PROPERTIES
        COMPILE_OPTIONS "-fdelayed-template-parsing;-Wno-delayed-template-parsing-in-cxx20"
        COMPILE_DEFINITIONS "${definitions}")
endfunction()
