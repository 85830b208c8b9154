# Profile-guided optimisation of the game build. GENERATE builds a game that counts which branches
# and calls its runs take; scripts/train-profile.sh runs it through scripted play, the stage mode,
# the drawn frame and the field soak; USE then builds the game optimised for what those runs
# did (hot paths laid out straight, cold ones moved aside, inlining where the calls are). The
# Makefile's game target does all three. Code the runs never reached is optimised as usual.
set(TANK_PGO "OFF" CACHE STRING "Profile-guided optimisation: OFF, GENERATE or USE")
set_property(CACHE TANK_PGO PROPERTY STRINGS OFF GENERATE USE)
set(TANK_PGO_DIR "${CMAKE_BINARY_DIR}/profile" CACHE PATH
    "Where the GENERATE build's runs write their counts and the USE build reads them")
# The counts are filed by object path relative to the build folder, so a USE build in another
# folder finds the counts a GENERATE build wrote.
set(tank_pgo_paths -fprofile-prefix-path=${CMAKE_BINARY_DIR})
# train-profile.sh writes this when a training finishes; every object of a USE build depends on it,
# so new counts rebuild what was optimised with the old.
set(TANK_PGO_STAMP "${TANK_PGO_DIR}/trained")

if(TANK_PGO STREQUAL "GENERATE")
    if(TANK_SANITIZE OR EMSCRIPTEN)
        message(FATAL_ERROR "TANK_PGO=GENERATE is for the native optimised build, not with TANK_SANITIZE or the browser build")
    endif()
    # Atomic counters: the clips are synthesised on threads of their own.
    add_compile_options(-fprofile-generate=${TANK_PGO_DIR} ${tank_pgo_paths} -fprofile-update=prefer-atomic)
    add_link_options(-fprofile-generate=${TANK_PGO_DIR} -fprofile-update=prefer-atomic)
elseif(TANK_PGO STREQUAL "USE")
    if(NOT EXISTS ${TANK_PGO_STAMP})
        message(FATAL_ERROR "TANK_PGO=USE found no finished training in ${TANK_PGO_DIR}: build with "
                            "TANK_PGO=GENERATE and run scripts/train-profile.sh first (make game does both)")
    endif()
    # Files the training never ran (the stage solver, the contact sheet) have no counts, and the
    # generated stage file lies in another folder in each build: both expected, not worth a
    # warning. Since every object waits for the training, counts never lag behind the code.
    add_compile_options(-fprofile-use=${TANK_PGO_DIR} ${tank_pgo_paths} -fprofile-partial-training
                        -Wno-missing-profile -Wno-coverage-mismatch)
    add_link_options(-fprofile-use=${TANK_PGO_DIR} -fprofile-partial-training)
elseif(NOT TANK_PGO STREQUAL "OFF")
    message(FATAL_ERROR "TANK_PGO is \"${TANK_PGO}\": it must be OFF, GENERATE or USE")
endif()

# Called at the end of the top-level CMakeLists: every object of the game's targets there (all but
# the benchmark mains, which the training does not run) waits for the training.
function(tank_objects_follow_training)
    if(NOT TANK_PGO STREQUAL "USE")
        return()
    endif()
    get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${TANK_PGO_STAMP})
    endforeach()
endfunction()
