# Warnings for the project's own targets; errors when CI is set.
function(brinvale_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # In a batched (unity) build every source is an included file, so GCC takes a coroutine
    # frame holding a file-local type for a header type that could clash across units; it
    # cannot, the frame belongs to one function of one unit.
    if(BRINVALE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    if(DEFINED ENV{CI})
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Sources of a folder tree, picked up as files are added.
function(brinvale_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
        ${dir}/*.cpp ${dir}/*.h)
    set(${out} ${found} PARENT_SCOPE)
endfunction()
