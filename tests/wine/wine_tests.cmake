# The Windows build's tests: the headless end-to-end sessions run against
# corvale.exe under Wine, through a wrapper that the session scripts start
# as they would the native binary.
set(WINE_RUN ${CMAKE_BINARY_DIR}/corvale-wine)
file(GENERATE OUTPUT ${WINE_RUN}
  CONTENT "#!/bin/sh\nexec wine \"$<TARGET_FILE:corvale>\" \"$@\"\n"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Cases that cannot hold under Wine, each with its reason (NAME: reason).
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/wine/skipped_cases.txt SKIPPED_LINES REGEX "^[a-z0-9_.]+:")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/wine/skipped_cases.txt)
set(WINE_ENVIRONMENT "WINEDEBUG=-all")

function(add_wine_test name)
  foreach(line ${SKIPPED_LINES})
    string(REGEX MATCH "^[^:]+" skipped ${line})
    if(skipped STREQUAL name)
      string(REGEX REPLACE "^[^:]+: *" "" reason "${line}")
      add_test(NAME ${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/skip.sh "${reason}")
      set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
      return()
    endif()
  endforeach()
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${WINE_ENVIRONMENT}" TIMEOUT 300)
  if(name MATCHES "^window\\.")
    # Wine picks the display driver once for all the programs of a server:
    # the window sessions have a prefix (and server) of their own, so that a
    # headless session started first without a display cannot leave them
    # none.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK x_display
      ENVIRONMENT "${WINE_ENVIRONMENT};WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix-window")
  endif()
endfunction()

# Pictures are checked with tools of the native build (png_pixels,
# picture_compare), found in the folder this names.
set(CORVALE_NATIVE_TOOLS "" CACHE PATH "tests/ folder of a native build, for its picture tools")

file(GLOB E2E_INPUTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/cases/*.in)
foreach(input ${E2E_INPUTS})
  get_filename_component(name ${input} NAME_WE)
  string(REGEX REPLACE "\\.in$" ".pixels" pixels ${input})
  if(EXISTS ${pixels} AND NOT CORVALE_NATIVE_TOOLS)
    add_test(NAME e2e.${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/skip.sh
      "its picture needs png_pixels of a native build (CORVALE_NATIVE_TOOLS)")
    set_tests_properties(e2e.${name} PROPERTIES SKIP_RETURN_CODE 77)
    continue()
  endif()
  add_wine_test(e2e.${name} bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_case.sh ${WINE_RUN} ${input}
    ${CORVALE_NATIVE_TOOLS}/png_pixels)
endforeach()

# Sound measured in the --audio file, with the native build's wav_notes.
if(CORVALE_NATIVE_TOOLS AND EXISTS ${CORVALE_NATIVE_TOOLS}/wav_notes)
  add_wine_test(e2e.sound bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/sound.sh ${WINE_RUN} ${CORVALE_NATIVE_TOOLS}/wav_notes)
endif()

# The classic-dialect pairs, with and without --classic.
file(GLOB CLASSIC_INPUTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/classic/*.in)
foreach(input ${CLASSIC_INPUTS})
  get_filename_component(name ${input} NAME_WE)
  string(REGEX REPLACE "\\.in$" ".classic.pixels" pixels ${input})
  if(EXISTS ${pixels} AND NOT CORVALE_NATIVE_TOOLS)
    add_test(NAME e2e.classic.${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/skip.sh
      "its picture needs png_pixels of a native build (CORVALE_NATIVE_TOOLS)")
    set_tests_properties(e2e.classic.${name} PROPERTIES SKIP_RETURN_CODE 77)
    continue()
  endif()
  add_wine_test(e2e.classic.${name} bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/classic_pair.sh ${WINE_RUN} ${input}
    ${CORVALE_NATIVE_TOOLS}/png_pixels)
endforeach()

# Sessions whose transcript is the Windows one (the executable image starts
# with "MZ" and its pages are read only).
file(GLOB WINDOWS_INPUTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/wine/cases/*.in)
foreach(input ${WINDOWS_INPUTS})
  get_filename_component(name ${input} NAME_WE)
  add_wine_test(windows.${name} bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_case.sh ${WINE_RUN} ${input})
endforeach()

set(SAMPLES ${CMAKE_SOURCE_DIR}/../shared/examples)
file(GLOB SAMPLE_INPUTS ${SAMPLES}/*.in)
foreach(input ${SAMPLE_INPUTS})
  get_filename_component(name ${input} NAME_WE)
  add_wine_test(sample.${name} bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_case.sh ${WINE_RUN} ${input})
endforeach()

# The window sessions under a virtual X display, the same scripts as for the
# native window, when the native build's picture comparer is there.
set(CORVALE_PICTURE_COMPARE ${CORVALE_NATIVE_TOOLS}/picture_compare)
if(CORVALE_NATIVE_TOOLS AND EXISTS ${CORVALE_PICTURE_COMPARE})
  file(GLOB WINDOW_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/window/*.sh)
  list(APPEND WINDOW_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/wine/start_failure.sh)
  foreach(script ${WINDOW_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    add_wine_test(window.${name} bash ${script} ${WINE_RUN} ${CORVALE_PICTURE_COMPARE} wine)
  endforeach()
endif()

add_wine_test(e2e.command_line bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/command_line.sh ${WINE_RUN})
add_wine_test(e2e.packed_executables
  bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/packed_executables.sh $<TARGET_FILE:corvale> wine)
add_wine_test(e2e.explorer_memory bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/explorer_memory.sh ${WINE_RUN})
add_wine_test(e2e.explorer_storage bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/explorer_storage.sh ${WINE_RUN})
add_wine_test(windows.console_keys bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/console_keys.sh $<TARGET_FILE:corvale>)
add_wine_test(windows.code_page_names bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/code_page_names.sh $<TARGET_FILE:corvale>)
