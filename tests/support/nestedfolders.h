#pragma once

#include <string>

// A channels file text of folders nested `depth` deep around `innermost`, as
// a hand-edited or hostile file may hold them.
inline std::string nestedFolders(int depth, const std::string& innermost = "{}")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += R"({"nodeType":"folder","id":1,"parentIdPath":[],"folderName":"f","children":[)";
    text += innermost;
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}
