#pragma once
// The page around the game in a browser build. The browser drives the frame
// loop; its Back button is the Back key; a hidden page is in the background;
// the page is told which screens are up (for people and for tests) and when a
// frame is shown; and saves are copied to the browser's storage after every
// write, so a reload keeps the progress. The page's side is in engine/web/.

namespace engine {

class Application;

// Starts the browser's frame loop; the game then runs on after main returns.
// The application must live as long as the page.
int runInBrowser(Application& app);

} // namespace engine
