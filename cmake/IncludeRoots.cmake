# A library's include root holds links to its own folders (or headers) of src/ and nothing else, and
# passes to what links the library: a file sees its own library and the ones below it, so an include
# that points up the layers does not compile. The paths are relative to src/.
function(autowatch_include_root target scope)
    cmake_path(SET src NORMALIZE "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src")
    set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
    # Anew at each configure: a folder that moved to another library leaves no link behind.
    file(REMOVE_RECURSE ${root})
    foreach(path ${ARGN})
        cmake_path(GET path PARENT_PATH parent)
        file(MAKE_DIRECTORY ${root}/${parent})
        file(CREATE_LINK ${src}/${path} ${root}/${path} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()
