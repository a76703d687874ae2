# Writes layers.txt in the build folder: one line per target of ours,
# "name|type|source folder|sources|linked libraries", which the CTest `layers`
# reads to check that every target links the libraries whose headers it
# includes. TALLYRA_TARGETS comes from tallyra_own_targets().
set(layer_lines "")
foreach(target IN LISTS TALLYRA_TARGETS)
  get_target_property(type ${target} TYPE)
  get_target_property(folder ${target} SOURCE_DIR)
  if(type MATCHES "${TALLYRA_COMPILED_TYPES}")
    string(APPEND layer_lines "${target}|${type}|${folder}|$<TARGET_PROPERTY:${target},SOURCES>|"
           "$<TARGET_PROPERTY:${target},LINK_LIBRARIES>\n")
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    string(APPEND layer_lines "${target}|${type}|${folder}||"
           "$<TARGET_PROPERTY:${target},INTERFACE_LINK_LIBRARIES>\n")
  endif()
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layers.txt CONTENT "${layer_lines}")

# The components in layers, the lowest first: a component includes headers
# of its own and of the layers below, never of its own layer's others or of
# a layer above. Shared window plumbing therefore lives in common/win32, and
# the composition (tallyra/ui) and the other deliverables sit on top.
set(TALLYRA_LAYERS
  "common"
  "tallyra/detector"
  "tallyra/core"
  "tallyra/allowance"
  "tallyra/browsertools tallyra/dialpanel tallyra/netviews tallyra/options tallyra/skins tallyra/tasks tallyra/timesync tallyra/update"
  "tallyra/ui recstash ledgerly pagewarden")

find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME layers COMMAND ${Python3_EXECUTABLE} ${TALLYRA_ROOT}/scripts/check-layers
                             ${CMAKE_BINARY_DIR}/layers.txt ${TALLYRA_ROOT} ${TALLYRA_OWN_FOLDERS}
                             --layers ${TALLYRA_LAYERS})
