# tess_add_library(NAME [GLOB folder...] [SOURCES file...] [LINK target...] [NO_MOC])
#
# One static library of ours: its sources (every *.cpp of each GLOB folder, plus SOURCES), the
# project root as its public include folder, so that every include names its path from the
# root, and its public links. Each source file belongs to one library only.
function(tess_add_library name)
    cmake_parse_arguments(arg "NO_MOC" "" "GLOB;SOURCES;LINK" ${ARGN})
    set(sources ${arg_SOURCES})
    foreach(folder ${arg_GLOB})
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(arg_LINK)
        target_link_libraries(${name} PUBLIC ${arg_LINK})
    endif()
    if(arg_NO_MOC)
        set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    endif()
endfunction()
