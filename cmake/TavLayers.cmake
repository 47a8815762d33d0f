# The program's libraries depend one way: base, UI-free services, dialogs, flows, app.
# A library that links one of a higher layer, or a service that reaches Qt, fails the
# configure step instead of growing a cycle unnoticed.
# Lowest first; libraries of one layer are separated by "|".
set(TAV_LAYERS
    "tav_common"
    "tav_twitter|tav_facebook|tav_publish"
    "tav_dialogs"
    "tav_flows"
    "tav_app")

function(tav_layer_of target out)
    set(rank 0)
    foreach(layer IN LISTS TAV_LAYERS)
        if(target MATCHES "^(${layer})$")
            set(${out} ${rank} PARENT_SCOPE)
            return()
        endif()
        math(EXPR rank "${rank} + 1")
    endforeach()
    set(${out} -1 PARENT_SCOPE)
endfunction()

# Every target target reaches through its link interface, itself excluded.
function(tav_linked_targets target out)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        get_target_property(links ${current} LINK_LIBRARIES)
        if(NOT links)
            continue()
        endif()
        foreach(link IN LISTS links)
            if(link IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${link})
            if(TARGET ${link})
                list(APPEND queue ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(tav_check_layers)
    string(REPLACE "|" ";" targets "${TAV_LAYERS}")
    foreach(target IN LISTS targets)
        if(NOT TARGET ${target})
            continue()
        endif()
        tav_layer_of(${target} rank)
        tav_linked_targets(${target} linked)
        foreach(link IN LISTS linked)
            tav_layer_of(${link} linkRank)
            if(linkRank GREATER rank)
                message(FATAL_ERROR "${target} links ${link}, a library of a higher layer")
            endif()
            if(rank LESS 2 AND link MATCHES "^Qt6::|TavAtlExt80|TavIMM80|TavWebBrowser")
                message(FATAL_ERROR "${target} is UI-free but links ${link}")
            endif()
        endforeach()
    endforeach()
endfunction()
