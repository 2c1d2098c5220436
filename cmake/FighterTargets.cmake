# Every layer (engine, zandortools, game, content) is a library target made of one static library
# per module folder (engine_core, zandortools_Core, ...), so a test links only the module it tests
# and a module's sources are found by globbing: a new class only needs its two files.

# fighter_add_module(<layer> <module> [BACKEND] [FOLDERS f...] [EXCLUDE f...] [DEPENDS d...])
# FOLDERS defaults to the module's own folder; list several to build them as one library.
# EXCLUDE names sub-folders that belong to another module (a back end beside its headless part).
# BACKEND keeps the module out of the layer's umbrella target: device back ends (window, sound
# card) are linked by the app alone, so everything else builds and tests without a display.
function(fighter_add_module layer module)
    cmake_parse_arguments(ARG "BACKEND" "" "FOLDERS;EXCLUDE;DEPENDS" ${ARGN})
    if(NOT ARG_FOLDERS)
        set(ARG_FOLDERS ${module})
    endif()
    set(sources "")
    set(headers "")
    foreach(folder ${ARG_FOLDERS})
        file(GLOB_RECURSE found_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
        file(GLOB_RECURSE found_headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h")
        list(APPEND sources ${found_sources})
        list(APPEND headers ${found_headers})
    endforeach()
    foreach(excluded ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
        list(FILTER headers EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
    endforeach()
    set(target "${layer}_${module}")
    if(sources)
        add_library(${target} STATIC ${sources} ${headers})
        target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
        target_compile_options(${target} PRIVATE ${FIGHTER_WARNINGS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    endif()
    if(NOT TARGET ${layer})
        add_library(${layer} INTERFACE)
    endif()
    if(NOT ARG_BACKEND)
        target_link_libraries(${layer} INTERFACE ${target})
    endif()
endfunction()
