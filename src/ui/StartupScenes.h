// Builders of the two start-up scenes, the logo scene "Logo" and "LoadingScene", and their
// registration with the scene manager. The logo scene also creates the developer panel, which
// then stays for the whole run.
#pragma once

class StartupScenes {
public:
    StartupScenes() = delete;

    static void Register();
    static void BuildLogo();
    static void BuildLoading();
};
