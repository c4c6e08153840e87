#pragma once

// The geometry of the sign-in page that depends on the room it is given: two columns from
// 980 points on, one column below that or at an accessibility text size.
namespace SignInLayout {

inline constexpr int kWideMinimumWidth = 980;
inline constexpr int kContentMaximumWidth = 952;
inline constexpr int kNarrowMaximumWidth = 430;
inline constexpr int kIntroductionWidth = 404;
inline constexpr int kFormWidth = 380;
inline constexpr int kColumnSpacing = 72;
inline constexpr int kIntroductionTopPadding = 52;

[[nodiscard]] bool isWide(int width, bool accessibilityTextSize);

// Left and right padding of the top bar and the scrolling content.
[[nodiscard]] int sidePadding(bool wide);
[[nodiscard]] int topBarHeight(bool wide);
// Wide: 8 % of the page height, kept between 24 and 72; narrow: 8.
[[nodiscard]] int contentTopPadding(bool wide, int pageHeight);
inline constexpr int kContentBottomPadding = 32;
// The content is at least this tall, so short content still starts at the top of the page.
[[nodiscard]] int contentMinimumHeight(bool wide, int pageHeight);

} // namespace SignInLayout
