# Writes layers.txt in the build folder: one line per target of ours,
# "name|type|source folder|sources|linked libraries", which tests/layers reads to
# check that every target links the libraries whose headers it includes.
set(TALLYRA_LAYER_LINES "")
function(tallyra_collect_layers folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      set(line "${target}|${type}|${folder}|$<TARGET_PROPERTY:${target},SOURCES>|$<TARGET_PROPERTY:${target},LINK_LIBRARIES>")
      string(APPEND TALLYRA_LAYER_LINES "${line}\n")
    elseif(type STREQUAL "INTERFACE_LIBRARY")
      set(line "${target}|${type}|${folder}||$<TARGET_PROPERTY:${target},INTERFACE_LINK_LIBRARIES>")
      string(APPEND TALLYRA_LAYER_LINES "${line}\n")
    endif()
  endforeach()
  get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    tallyra_collect_layers(${child})
  endforeach()
  set(TALLYRA_LAYER_LINES "${TALLYRA_LAYER_LINES}" PARENT_SCOPE)
endfunction()

foreach(folder IN ITEMS common tallyra recstash ledgerly pagewarden tests)
  tallyra_collect_layers(${TALLYRA_ROOT}/${folder})
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layers.txt CONTENT "${TALLYRA_LAYER_LINES}")

find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME layers COMMAND ${Python3_EXECUTABLE} ${TALLYRA_ROOT}/scripts/check-layers
                             ${CMAKE_BINARY_DIR}/layers.txt ${TALLYRA_ROOT})
