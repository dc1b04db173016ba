// One daemon per settings file: the lock beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "daemon/instance_lock_linux.h"
#include "temporary_directory.h"

namespace {

TEST(InstanceLock, TheFirstHoldsItASecondIsToldWhoAndItGoesWithTheFirst)
{
    TemporaryDirectory dir;
    // The settings folder does not exist yet, and the first lock must still be taken.
    const std::string settings = dir.Path("etc/kx-dunvale/Setting.ini"); // its folder is not there yet
    {
        const CInstanceLock first(settings);
        ASSERT_TRUE(first.Held()) << first.WhyNot();
        const CInstanceLock second(settings);
        EXPECT_FALSE(second.Held());
        // Both objects live in this process, so the pid named as the holder is getpid().
        EXPECT_EQ(second.WhyNot(), "another kx-dunvale runs (pid " + std::to_string(::getpid()) + ") with " + settings);

        const CInstanceLock otherFile(dir.Path("Other.ini"));
        EXPECT_TRUE(otherFile.Held()) << "another settings file, another daemon";
    }
    // Leaving the block destroys first, second and otherFile, which frees the lock for the same
    // settings file.
    const CInstanceLock afterTheFirst(settings);
    EXPECT_TRUE(afterTheFirst.Held()) << afterTheFirst.WhyNot();
}

TEST(InstanceLock, NotThroughASymbolicLink)
{
    TemporaryDirectory dir;
    const std::string target = dir.Path("passwd");
    std::ofstream(target) << "root:x:0:0\n";
    // The lock sits at the settings path plus ".lock". A symbolic link planted there must make the
    // lock fail with "cannot open", and the file it points to must come through unchanged.
    std::filesystem::create_symlink(target, dir.Path("Setting.ini.lock"));
    const CInstanceLock lock(dir.Path("Setting.ini"));
    EXPECT_FALSE(lock.Held());
    EXPECT_NE(lock.WhyNot().find("cannot open"), std::string::npos) << lock.WhyNot();
    std::ifstream file(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "root:x:0:0\n");
}

} // namespace
