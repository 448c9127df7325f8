#pragma once
// Rewarded-ad buttons and the video behind them: whether a request made now gets an answer, and
// the short note for the player when it would not.

namespace Varnok {

class DataPlayer;

namespace AdVideo {

/// True when an ad request made now would go unanswered: the player has neither the no-ads
/// privilege nor an ad ticket, and no video is loaded (none yet, or the last one's outcome is
/// still on its way).
bool WouldGoUnanswered(const DataPlayer& player);

/// For an ad button's tap: when the request would go unanswered, tells the player by a toast that
/// no video is ready yet and returns true; the button then asks for nothing.
bool TellWhenNoVideo(const DataPlayer& player);

}  // namespace AdVideo

}  // namespace Varnok
