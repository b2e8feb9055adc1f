# Every unit test of the Windows build runs under Wine. Included from tests/CMakeLists.txt before the tests.

# Through wine, in a Wine prefix of this build's own that the first test makes.
set(TOCSIN_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(wine_path ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(dll ${TOCSIN_RUNTIME_DLLS})
    get_filename_component(dir ${dll} DIRECTORY)
    list(APPEND wine_path ${dir})
endforeach()
list(REMOVE_DUPLICATES wine_path)
# Wine's search path for DLLs, in its Z: drive, which is the whole Unix file system.
list(TRANSFORM wine_path PREPEND "Z:")
list(JOIN wine_path "\\;" TOCSIN_WINEPATH)
string(REPLACE "/" "\\\\" TOCSIN_WINEPATH "${TOCSIN_WINEPATH}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_BINARY_DIR}/wine-run.sh)

add_test(NAME wine_prefix COMMAND bash ${CMAKE_BINARY_DIR}/wine-run.sh --make-prefix)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
add_test(NAME wine_end COMMAND bash ${CMAKE_BINARY_DIR}/wine-run.sh --end)
set_tests_properties(wine_end PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)
