#pragma once

#include <string>

// What the level's cream creator (a behaviour under the gameplay room's controller) offers the shell: a
// cream skin granted during a level switches the live cream at once.
class ICreamCreator {
public:
    virtual ~ICreamCreator() = default;

    // Switches the live cream to the named skin and stores the name as the cream-skin preference.
    virtual void SetCreamSkinName(const std::string& value) = 0;
};
