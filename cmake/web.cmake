# The browser build (emscripten): the game's layers above the platform as they are, on the
# backend in src/platform/browser. Configured with the `web` preset; the pieces made on the build
# host (the conversation texts, the sounds, the fonts) come from scripts/web-assets.sh, whose
# output directory is VAKO_WEB_ASSETS.
set(VAKO_WEB_ASSETS "${CMAKE_BINARY_DIR}/web-assets" CACHE PATH "sounds/ and fonts/ made on the build host")

# nlohmann/json is header-only: its Debian headers, seen without the rest of /usr/include.
set(web_include "${CMAKE_BINARY_DIR}/include")
file(MAKE_DIRECTORY "${web_include}")
file(CREATE_LINK /usr/include/nlohmann "${web_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${web_include}")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
add_library(vako_web_flags INTERFACE)
# The game reports failures with exceptions, which emscripten leaves off unless asked.
target_compile_options(vako_web_flags INTERFACE -fexceptions)
target_link_options(vako_web_flags INTERFACE -fexceptions)
link_libraries(vako_web_flags)

vako_library(vako_platform_core DIRS src/platform LIBS nlohmann_json::nlohmann_json)
vako_file_storage_library(vako_platform_storage)

# The conversation texts, compiled by the generator built for the host.
find_program(VAKO_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(datagen "${CMAKE_BINARY_DIR}/host/vako_datagen")
add_custom_command(OUTPUT "${datagen}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/host"
  COMMAND "${VAKO_HOST_CXX}" -std=c++20 -O1 -o "${datagen}"
          "${CMAKE_SOURCE_DIR}/tools/datagen/main.cpp" "${CMAKE_SOURCE_DIR}/tools/datagen/SerifFile.cpp"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/datagen/main.cpp" "${CMAKE_SOURCE_DIR}/tools/datagen/SerifFile.cpp"
  COMMENT "Building the text generator for the host" VERBATIM)
set(serif_source "${CMAKE_BINARY_DIR}/GuestSerifData.cpp")
add_custom_command(OUTPUT "${serif_source}"
  COMMAND "${datagen}" "${CMAKE_SOURCE_DIR}/data/guest_serif.txt" "${serif_source}" 150
  DEPENDS "${datagen}" "${CMAKE_SOURCE_DIR}/data/guest_serif.txt"
  COMMENT "Compiling the conversation texts" VERBATIM)
vako_library(vako_data DIRS src/data LIBS vako_platform_core)
target_sources(vako_data PRIVATE "${serif_source}")

vako_library(vako_common DIRS src/common LIBS vako_platform_core)
vako_library(vako_store DIRS src/store LIBS vako_platform_core vako_platform_storage nlohmann_json::nlohmann_json)
vako_library(vako_scene DIRS src/inn src/dialogs LIBS vako_common vako_store vako_data vako_platform_core)
vako_library(vako_ads DIRS src/ads LIBS vako_common vako_store vako_platform_core)
vako_library(vako_online DIRS src/online LIBS vako_common vako_store vako_platform_core)
vako_library(vako_app DIRS src/app LIBS vako_scene vako_ads vako_online vako_common vako_store vako_data
  vako_platform_core)

set(VAKO_AD_DOMAIN "http://127.0.0.1:8731" CACHE STRING "advert server: scheme, host and port")
set(VAKO_PUSH_DOMAIN "http://127.0.0.1:8731" CACHE STRING "push server: scheme, host and port")
set(VAKO_AD_NETWORK_MARKER "adnet.127.0.0.1" CACHE STRING "text every ad network address contains")
set(VAKO_AD_NETWORK_SITE "127.0.0.1:8731/adnet/" CACHE STRING "the ad network's site, without scheme")
set(VAKO_AD_NETWORK_CLICK_MARKER "click.adnet.127.0.0.1" CACHE STRING "text the network's click addresses contain")
set_source_files_properties(src/app/Settings.cpp TARGET_DIRECTORY vako_app PROPERTIES COMPILE_DEFINITIONS
  "VAKO_AD_DOMAIN=\"${VAKO_AD_DOMAIN}\";VAKO_PUSH_DOMAIN=\"${VAKO_PUSH_DOMAIN}\";VAKO_AD_NETWORK_MARKER=\"${VAKO_AD_NETWORK_MARKER}\";VAKO_AD_NETWORK_SITE=\"${VAKO_AD_NETWORK_SITE}\";VAKO_AD_NETWORK_CLICK_MARKER=\"${VAKO_AD_NETWORK_CLICK_MARKER}\"")

add_subdirectory(src/platform/browser)
