// Game code's request to leave the application, which the front end carries out.
#pragma once

namespace tp {

// Leaving the application is the front end's business: game code asks here, and the front end
// (desktop loop, headless driver) reads the request after each frame and quits the run. A new
// run of the application starts with no request.
class ApplicationQuit {
public:
    static void Quit();
    static bool requested();
    static void clear();
};

} // namespace tp
