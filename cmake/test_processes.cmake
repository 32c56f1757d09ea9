# Run by ctest before it starts any test, from the include file that orvel_test_processes writes. It asks the test
# program which processes to start (tests/support/shared_process.h) and declares one test for each,
# which its cost from tests/costs.txt puts in line: the longest start first, so that a run ends when its last short
# test does. A file of tests is only written anew when the program or the costs have changed.
#
# Expects PROGRAM, LISTING, COSTS, OUTPUT, RESULTS (where shared processes leave each case's time) and CASE_TIMEOUT
# (seconds).

if(EXISTS ${OUTPUT} AND ${OUTPUT} IS_NEWER_THAN ${PROGRAM} AND ${OUTPUT} IS_NEWER_THAN ${COSTS}
   AND ${OUTPUT} IS_NEWER_THAN ${CMAKE_CURRENT_LIST_FILE})
    return()
endif()

# ./test, running a few cases, has the program leave its listing in LISTING: a start of the program spared after a link.
if(EXISTS ${LISTING} AND ${LISTING} IS_NEWER_THAN ${PROGRAM})
    file(READ ${LISTING} listing)
else()
    execute_process(COMMAND ${PROGRAM} --list-processes OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} --list-processes failed: ${status}")
    endif()
endif()

set(costs)
if(EXISTS ${COSTS})
    file(STRINGS ${COSTS} cost_lines REGEX "^[^#]")
    foreach(line ${cost_lines})
        string(REGEX MATCH "^([^ ]+) +([0-9.]+)$" matched "${line}")
        if(matched)
            set("cost_${CMAKE_MATCH_1}" ${CMAKE_MATCH_2})
        endif()
    endforeach()
endif()

get_filename_component(directory ${PROGRAM} DIRECTORY)
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line ${lines})
    string(REGEX MATCH "^([^ ]+) (.+)$" matched "${line}")
    if(NOT matched)
        continue()
    endif()
    set(name ${CMAKE_MATCH_1})
    set(filter ${CMAKE_MATCH_2})
    # A process never measured starts among the first: a new flow's can be as long as any, and the one that starts
    # last ends the run alone.
    set(cost 1000)
    if(DEFINED "cost_${name}")
        set(cost ${cost_${name}})
    endif()
    # Each case of a shared process has the time that a process of its own would have.
    string(REGEX MATCHALL ":" separators "${filter}")
    list(LENGTH separators more_cases)
    math(EXPR timeout "${CASE_TIMEOUT} * (${more_cases} + 1)")
    set(arguments "[==[--gtest_filter=${filter}]==]")
    if(NOT name STREQUAL filter)
        string(REPLACE ":" "." file_name ${name})
        string(APPEND arguments " [==[--gtest_output=xml:${RESULTS}/${file_name}.xml]==]")
    endif()
    string(APPEND script "add_test([==[${name}]==] ${PROGRAM} ${arguments})\n")
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY ${directory} COST ${cost} TIMEOUT ${timeout}"
                         " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
endforeach()
file(WRITE ${OUTPUT} "${script}")
