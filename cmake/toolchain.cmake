set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -gline-tables-only")
set(CMAKE_CXX_FLAGS_RELEASE "-O2")

# Game rules wrap on overflow and round every float32 step, exactly as the server does.
add_compile_options(-fwrapv -ffp-contract=off)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
add_compile_definitions(_GLIBCXX_ASSERTIONS)
include_directories(${PROJECT_SOURCE_DIR}/src)
add_link_options(-fuse-ld=mold)

if(ORVEL_SANITIZERS)
    # The address sanitiser already sees what the four per-access checks would, and they double the code to compile.
    add_compile_options(-fsanitize=${ORVEL_SANITIZERS} -fno-sanitize=vptr,null,alignment,pointer-overflow
        -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ORVEL_SANITIZERS})
    # Nothing looks a sanitised program up by its build ID, and hashing some 600 MB for one is a twentieth of a link.
    add_link_options(-Wl,--build-id=none)
    # At a fixed address, a sanitised program has some two million fewer relocations to apply each time it starts, which
    # the tests do for each group of cases, and its link writes some 50 MB less. A shared library has no address of its
    # own.
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

if(ORVEL_FUZZ)
    # The readers of outside bytes count the paths they take, so that libFuzzer can tell which inputs reach further. The
    # tests share their objects with the fuzz targets, which spares a build of their own. A module compiles its other
    # sources without the counters (cmake/counted.cmake lists the readers): in the rest of the game they were half the
    # sections that the tests' link reads, and ran on every branch that a test takes.
    add_compile_options(-fsanitize=fuzzer-no-link)
    set(ORVEL_NO_COUNTERS -fno-sanitize=fuzzer-no-link)
endif()

# With paths made relative, and each precompiled header known by a checksum of its text, checkouts share one cache.
# The cache learns what a file included from the compiler's list of dependencies, and hashes those files once the
# compiler is done: a header that changes in between (a checkout, a merge or an editor writing it in another tree) would
# file the object made from its old text under its new one, for every tree to take. So ccache is left to refuse an
# object whose headers are newer than the compile. Nothing else is lost: a header written before a compile starts, as
# a checkout's or a generated one is, is cached as ever.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros
        ${CCACHE})
endif()
