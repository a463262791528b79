#include "main_form.h"

#include <gtest/gtest.h>

TEST(MainFormTest, ShowsTheProgramTitle)
{
    TMainForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("  Plexa V2"));
    EXPECT_TRUE(form.isVisible());
}
