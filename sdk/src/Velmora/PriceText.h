#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The order's "price" as the platform takes it: a text stays as the game
// wrote it; a number becomes its amount in whole cents written with no
// trailing zeros after the point (6.50 -> "6.5", 19.999 -> "20").
//
// Throws the JSON library's type error for anything but a number or a text,
// and std::out_of_range for a number whose cents are not finite or do not
// fit in 64 bits; the order flow reports either as a bad order text.
std::string PriceText(const nlohmann::json& price);
