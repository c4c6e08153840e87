# Read by ctest before the tests of every test program are added (the first of the test
# directory's include files). GoogleTest's discovery gives each test the skip pattern
# "[  SKIPPED ]", which GoogleTest prints also for every test of a suite whose set-up failed, and
# ctest adds skip patterns up instead of replacing them. So that pattern is dropped here: a test
# counts as skipped only by the marker of support/StatedSkips, which it prints when it skips
# itself and says why.
function(set_tests_properties)
    set(kept)
    set(dropNext FALSE)
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE 0 ${last})
        set(next "${ARGV${i}}")
        math(EXPR following "${i} + 1")
        if(dropNext)
            set(dropNext FALSE)
        elseif(next STREQUAL "SKIP_REGULAR_EXPRESSION"
               AND "${ARGV${following}}" STREQUAL "\\[  SKIPPED \\]")
            set(dropNext TRUE)
        else()
            list(APPEND kept "${next}")
        endif()
    endforeach()
    _set_tests_properties(${kept})
endfunction()
