#pragma once

namespace furloom {

class TBreed;
class TLNZDecoder;
class TLNZLine;

// The record that says what ball n is: its "Ballz Info" line for a base ball,
// its "Add Ball" line for an add ball (an unreadable line included); null
// when there is none.
TLNZLine* ballRecord(TBreed& breed, int ball);

// The 1-based line of record in the description as Save writes it; 0 when the
// description does not hold it.
int writtenLineOf(TLNZDecoder& description, const TLNZLine* record);

}  // namespace furloom
