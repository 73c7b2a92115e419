# The layer rule of the client library: the layers' links form a graph without cycles.
# Included by ClientPlatform/CMakeLists.txt (harrier_check_layers at configure time) and by the
# layer test (tests/Layers), which reads the links the configure step wrote.

# harrier_layer_cycle(<out> <edges...>): edges are "from>to" ("from>" for a layer that links no
# other); <out> gets the layers that lie on or behind a cycle, empty when there is none. Peels
# off layers that need no remaining layer.
function(harrier_layer_cycle out)
    set(nodes "")
    foreach(edge ${ARGN})
        string(REPLACE ">" ";" ends "${edge}")
        list(APPEND nodes ${ends})
    endforeach()
    list(REMOVE_DUPLICATES nodes)
    set(edges ${ARGN})
    list(FILTER edges EXCLUDE REGEX ">$") # "A>": a layer that links no other
    set(peeled TRUE)
    while(peeled)
        set(peeled FALSE)
        foreach(node ${nodes})
            set(needs FALSE)
            foreach(edge ${edges})
                if(edge MATCHES "^${node}>")
                    set(needs TRUE)
                    break()
                endif()
            endforeach()
            if(NOT needs)
                list(REMOVE_ITEM nodes ${node})
                list(FILTER edges EXCLUDE REGEX ">${node}$")
                set(peeled TRUE)
            endif()
        endforeach()
    endwhile()
    set(${out} "${nodes}" PARENT_SCOPE)
endfunction()

# harrier_check_layers(<edge file> <targets...>): fails the configure step when the links among
# the given targets (their LINK_LIBRARIES) form a cycle; writes the links, one "from>to" a line,
# to <edge file> for the layer test.
function(harrier_check_layers edge_file)
    set(edges "")
    foreach(target ${ARGN})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
        else()
            get_target_property(links ${target} LINK_LIBRARIES)
        endif()
        foreach(link ${links})
            if(link IN_LIST ARGN)
                list(APPEND edges "${target}>${link}")
            endif()
        endforeach()
    endforeach()
    # A layer without links to another layer still shows, as a link to nothing.
    foreach(target ${ARGN})
        if(NOT edges MATCHES "(^|;|>)${target}(>|;|$)")
            list(APPEND edges "${target}>")
        endif()
    endforeach()
    list(JOIN edges "\n" lines)
    file(WRITE ${edge_file} "${lines}\n")
    harrier_layer_cycle(cycle ${edges})
    if(cycle)
        message(FATAL_ERROR "The client library's layers include each other in a cycle: ${cycle}")
    endif()
endfunction()

