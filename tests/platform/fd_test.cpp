// A descriptor has one owner at a time: moved, it closes once, when its
// last owner goes; assigned over, the old one closes at once.
#include "platform/fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include <gtest/gtest.h>

namespace korvan {
namespace {

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

int openNull() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(Fd, MovedItClosesOnceWithItsLastOwnerAndAssignedOverTheOldCloses) {
    const int a = openNull();
    const int b = openNull();
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    {
        Fd first(a);
        Fd second(std::move(first));
        EXPECT_FALSE(first.ok());
        EXPECT_EQ(second.get(), a);
        Fd third(b);
        third = std::move(second);  // b goes now, a lives on in third
        EXPECT_FALSE(isOpen(b));
        EXPECT_TRUE(isOpen(a));
        EXPECT_EQ(third.get(), a);
    }
    EXPECT_FALSE(isOpen(a));

    // Closed by hand: the close's own result, and nothing at the end.
    Fd early(openNull());
    const int fd = early.get();
    EXPECT_EQ(early.close(), 0);
    EXPECT_FALSE(isOpen(fd));
    EXPECT_EQ(early.close(), 0);
}

}  // namespace
}  // namespace korvan
