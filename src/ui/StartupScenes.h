// Builders of the two start-up scenes, the logo scene "Logo" and "LoadingScene", and their
// registration with the scene manager. Both show the same backdrop (background, wordmark,
// version), so the logo stays put from one to the next. The logo scene also creates the
// developer panel, which then stays for the whole run.
#pragma once

class StartupScenes {
public:
    StartupScenes() = delete;

    static void Register();
    static void BuildLogo();
    static void BuildLoading();
};
