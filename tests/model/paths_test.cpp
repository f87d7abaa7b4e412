/*
 * Checks the path helpers: splitting at whichever of slash or backslash comes last, cutting a name
 * at its first or last point, and the rule for which paths may be written to. Each test is table
 * driven and streams the input path, so a failure names its case.
 */
#include "model/paths.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* path;
    const char* folder;
    const char* fileName;
};

TEST(Paths, SplitAtWhicheverSeparatorComesLast)
{
    // The folder keeps its trailing separator, so folder plus fileName gives back the input; with
    // no separator the folder is empty, and a trailing separator leaves fileName empty.
    const SplitCase cases[] = {
        {"C:\\Work\\Plant", "C:\\Work\\", "Plant"},
        {"/home/eng/Plant.proj", "/home/eng/", "Plant.proj"},
        {"/home/eng\\odd/Plant", "/home/eng\\odd/", "Plant"},
        {"C:\\Work/sub\\Plant.png", "C:\\Work/sub\\", "Plant.png"},
        {"Plant.proj", "", "Plant.proj"},
        {"/Plant", "/", "Plant"},
        {"C:\\Work\\", "C:\\Work\\", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const SplitPath split = splitAtLastSeparator(QString::fromUtf8(c.path));
        EXPECT_EQ(split.folder, QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(split.fileName, QString::fromUtf8(c.fileName)) << c.path;
    }
}

TEST(Paths, CutAtFirstAndLastPoint)
{
    EXPECT_EQ(cutAtFirstPoint("Plant.old.proj"), "Plant");
    EXPECT_EQ(cutAtLastPoint("Plant.old.proj"), "Plant.old");
    EXPECT_EQ(cutAtFirstPoint("Plant"), "Plant");
    EXPECT_EQ(cutAtLastPoint("Plant"), "Plant");
    EXPECT_EQ(cutAtLastPoint(".proj"), "");
}

TEST(Paths, OnlyPathsEndingInTheirOwnExtensionAreWriteTargets)
{
    EXPECT_EQ(checkWriteTarget("/w/Plant.proj", ".proj"), "");
    EXPECT_EQ(checkWriteTarget("C:\\Work\\Plant.mdb", ".mdb"), "");
    // Refused: a dotfile, a different extension, a suffix after the right one, a folder, the bare
    // extension and empty text; each error must quote the path.
    for (const char* path :
         {"/home/eng/.bashrc", "/w/Plant.mdb", "/w/Plant.proj.bak", "/w/", "/w/.proj", ""}) {
        const QString error = checkWriteTarget(QString::fromUtf8(path), ".proj");
        EXPECT_FALSE(error.isEmpty()) << path;
        EXPECT_TRUE(error.contains(QString::fromUtf8(path))) << error.toStdString();
    }
}

} // namespace
