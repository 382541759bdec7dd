# The packer itself refuses bad content trees, naming the files.
set(pack_fixtures ${CMAKE_CURRENT_LIST_DIR}/pack-fixtures)
set(pack_check ${CMAKE_CURRENT_LIST_DIR}/pack-refuses.sh)
add_test(NAME PackRefusesDuplicateAssetPath
  COMMAND sh ${pack_check} $<TARGET_FILE:pack> ${pack_fixtures}/duplicate ${CMAKE_CURRENT_BINARY_DIR}/pack-duplicate
    "duplicate asset path \"Assets/Marquetta/Data/same.bytes\"" "duplicate/a/bundle.json" "duplicate/b/bundle.json"
    "x.bytes" "y.bytes")
add_test(NAME PackRefusesDependencyCycle
  COMMAND sh ${pack_check} $<TARGET_FILE:pack> ${pack_fixtures}/cycle ${CMAKE_CURRENT_BINARY_DIR}/pack-cycle
    "dependency cycle" "Assets/Marquetta/Prefabs/Home.prefab" "Assets/Marquetta/Prefabs/Shop.prefab"
    "cycle/ui/bundle.json" "Home.json" "Shop.json")
add_test(NAME PackRefusesJsonTheGameCannotRead
  COMMAND sh ${pack_check} $<TARGET_FILE:pack> ${pack_fixtures}/badjson ${CMAKE_CURRENT_BINARY_DIR}/pack-badjson
    "badjson/ui/bundle.json: source" "Huge.json of \"Assets/Marquetta/Prefabs/Huge.prefab\": not valid JSON"
    "Cut.json of \"Assets/Marquetta/Prefabs/Cut.prefab\": not valid JSON")

# The PNG reader's tests build their own files with zlib.
find_package(ZLIB REQUIRED)
target_link_libraries(test_engine_assets PRIVATE ZLIB::ZLIB)
