#pragma once
// What the quote window's source files share. Not for use outside the quote window.

namespace quotiva::quote_window_parts {

// The caption of the Canadian-funds row, followed by the exchange rate.
inline const char* const kCdnTitle = "Charges in Canadian Funds at exchange rate of ";
// An offshore quote's total holds only the land charges; its row says so.
inline const char* const kCdnLandTitle = "Land Charges in Canadian Funds at exchange rate of ";

}  // namespace quotiva::quote_window_parts
