# Links a program as the game's web page: index.html, index.js, index.wasm
# and index.data (the asset folder, mounted at /assets) in CANDYTRAIL_WEB_OUTPUT.
set(CANDYTRAIL_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/ci/assets" CACHE PATH
  "the runtime asset folder that a desktop build made")
set(CANDYTRAIL_WEB_OUTPUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "where the page is written")

function(candytrail_web_page target)
  if(NOT EXISTS "${CANDYTRAIL_WEB_ASSETS}/images")
    message(FATAL_ERROR "${CANDYTRAIL_WEB_ASSETS} holds no built assets; build the runtime-assets target of a desktop build")
  endif()
  set(web "${PROJECT_SOURCE_DIR}/engine/web")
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
    "SHELL:--preload-file ${CANDYTRAIL_WEB_ASSETS}@/assets")
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index
    SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY "${CANDYTRAIL_WEB_OUTPUT}"
    LINK_DEPENDS "${web}/shell.html;${web}/pre.js;${web}/page-library.js;${web}/library-funcs.json")
  target_compile_definitions(${target} PRIVATE CANDYTRAIL_ASSET_DIR="/assets")
endfunction()
