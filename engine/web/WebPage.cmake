# Links a program as the game's web page in CANDYTRAIL_WEB_OUTPUT:
# index.html, index.js, index.wasm, index.data (the page's copy of the asset
# folder, mounted at /assets), the app manifest with its icons, the service
# worker that keeps the page for offline play, and a compressed copy of each
# file (.br, .gz) for the server to send.
set(CANDYTRAIL_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/ci/assets" CACHE PATH
  "the runtime asset folder that a desktop build made")
set(CANDYTRAIL_WEB_OUTPUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "where the page is written")

# The files of the page itself, drawn by the art tool into the asset folder's
# page/ folder; they are served beside index.html, not packed with the assets.
set(web_page_folder "page")

# The page's copy of the asset folder, one rule a file so that a rebuild only
# redoes what changed: sounds in Ogg Vorbis, images made small for a phone
# (engine/web/compact-asset.sh). Sets `out_folder` and `out_stamp` in the caller.
function(candytrail_web_assets out_folder out_stamp)
  set(source "${CANDYTRAIL_WEB_ASSETS}")
  set(folder "${CMAKE_BINARY_DIR}/web-assets")
  set(compact "${PROJECT_SOURCE_DIR}/engine/web/compact-asset.sh")
  # web-build.sh configures before every build, so the list stays current.
  file(GLOB_RECURSE names RELATIVE "${source}" "${source}/*")
  set(outputs "")
  foreach(name IN LISTS names)
    if(name MATCHES "^${web_page_folder}/")
      continue()
    endif()
    string(REGEX REPLACE "\\.wav$" ".ogg" packed "${name}")
    add_custom_command(OUTPUT "${folder}/${packed}"
      COMMAND "${compact}" "${source}/${name}" "${folder}/${packed}"
      DEPENDS "${source}/${name}" "${compact}"
      COMMENT "Compacting ${name} for the page"
      VERBATIM)
    list(APPEND outputs "${folder}/${packed}")
  endforeach()
  # What an asset that is gone left there would still be packed: it goes too.
  file(GLOB_RECURSE packed_before RELATIVE "${folder}" "${folder}/*")
  foreach(name IN LISTS packed_before)
    if(NOT "${folder}/${name}" IN_LIST outputs)
      file(REMOVE "${folder}/${name}")
    endif()
  endforeach()
  # The asset package is written when the program links; it relinks when an asset changes.
  set(stamp "${CMAKE_BINARY_DIR}/web-assets.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${outputs})
  add_custom_target(web-assets DEPENDS "${stamp}")
  set(${out_folder} "${folder}" PARENT_SCOPE)
  set(${out_stamp} "${stamp}" PARENT_SCOPE)
endfunction()

function(candytrail_web_page target)
  if(NOT EXISTS "${CANDYTRAIL_WEB_ASSETS}/images")
    message(FATAL_ERROR "${CANDYTRAIL_WEB_ASSETS} holds no built assets; build the runtime-assets target of a desktop build")
  endif()
  if(NOT EXISTS "${CANDYTRAIL_WEB_ASSETS}/${web_page_folder}/icon-192.png")
    message(FATAL_ERROR "${CANDYTRAIL_WEB_ASSETS} has no page icons; build the runtime-assets target of a desktop build")
  endif()
  set(web "${PROJECT_SOURCE_DIR}/engine/web")
  candytrail_web_assets(asset_folder asset_stamp)
  add_dependencies(${target} web-assets)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    # emcc 3.1.6 cannot minify the page.
    -sMINIFY_HTML=0
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
    -lidbfs.js
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--js-library ${web}/page-library.js"
    "SHELL:--preload-file ${asset_folder}@/assets")
  set(page_sources "${web}/shell.html;${web}/pre.js;${web}/page-library.js;${web}/library-funcs.json"
    "${web}/finish-page.sh;${web}/service-worker.js;${web}/manifest.webmanifest"
    "${CANDYTRAIL_WEB_ASSETS}/${web_page_folder}/icon-192.png;${CANDYTRAIL_WEB_ASSETS}/${web_page_folder}/icon-512.png")
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index
    SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY "${CANDYTRAIL_WEB_OUTPUT}"
    LINK_DEPENDS "${page_sources};${asset_stamp}")
  target_compile_definitions(${target} PRIVATE CANDYTRAIL_ASSET_DIR="/assets")
  # The manifest, icons and service worker, then the compressed copies.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${web}/finish-page.sh" "${CANDYTRAIL_WEB_OUTPUT}" "${CANDYTRAIL_WEB_ASSETS}/${web_page_folder}"
    COMMENT "Finishing the page: manifest, service worker, compressed copies"
    VERBATIM)
endfunction()
