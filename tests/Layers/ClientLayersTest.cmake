# Reads the links among the client library's layer targets, as the configure step wrote them,
# and fails on a cycle; then checks the cycle finder on graphs with and without one.
cmake_minimum_required(VERSION 3.16)
include(${LAYERS_MODULE})

set(failures 0)
macro(fail text)
    message(SEND_ERROR "${text}")
    math(EXPR failures "${failures} + 1")
endmacro()

file(STRINGS ${EDGE_FILE} built)
# Every folder takes part, so the graph read is the real one, not an empty list.
foreach(folder OS PluginAPI Credentials Common Log Logic Mail Backup GUI)
    if(NOT built MATCHES "HarrierDeskClient${folder}(>|;|$)")
        fail("layer HarrierDeskClient${folder} is missing from ${EDGE_FILE}")
    endif()
endforeach()
harrier_layer_cycle(cycle ${built})
if(cycle)
    fail("the client library's layers form a cycle: ${cycle}")
endif()
# One include upwards turned into a link: the lowest layer reaching for the toolkit.
harrier_layer_cycle(cycle ${built} "HarrierDeskClientOS>HarrierDeskClientGUI")
if(NOT "HarrierDeskClientOS" IN_LIST cycle OR NOT "HarrierDeskClientGUI" IN_LIST cycle)
    fail("OS -> GUI added to the built layers: expected a cycle through both, got '${cycle}'")
endif()

# name | edges (comma-separated) | layers expected on or behind a cycle (comma-separated)
set(cases
    "chain|A>B,B>C|"
    "alone|A>,B>A|"
    "diamond|A>B,A>C,B>D,C>D|"
    "self|A>A|A"
    "two|A>B,B>A|A,B"
    "five folders|Common>GUI,GUI>Logic,Logic>Credentials,Credentials>Backup,Backup>Common,Log>Common|Backup,Common,Credentials,GUI,Log,Logic"
    "cycle below a chain|Top>A,A>B,B>C,C>A,C>Base|A,B,C,Top")
foreach(case ${cases})
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 edges)
    list(LENGTH parts count)
    set(expected "")
    if(count GREATER 2)
        list(GET parts 2 expected)
    endif()
    string(REPLACE "," ";" edges "${edges}")
    string(REPLACE "," ";" expected "${expected}")
    harrier_layer_cycle(cycle ${edges})
    list(SORT cycle)
    list(SORT expected)
    if(NOT "${cycle}" STREQUAL "${expected}")
        fail("${name}: expected '${expected}', got '${cycle}'")
    endif()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} layer check(s) failed")
endif()
