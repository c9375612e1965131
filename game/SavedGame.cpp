/*
 * Writes and reads the saved game as text. The file holds a header with the format number, then
 * keyword lines for the position (scenario, round, order, playing side and phase, current piece,
 * view, random state, computer sides and level). Then come one Side line per side, each followed
 * by its Piece lines, then the attack log, the scenario's files in hex, and End. Writer collects
 * CRLF-ended lines. Lines splits the text and checks each field's form and range, throwing
 * SavedGameError with the line number. ReadSavedGame parses in the order written, rebuilds the
 * scenario from the carried files, and ApplyState places the saved state on it and checks that it
 * fits. WriteLoadableSavedGame reads back every text it writes, so text the reader refuses is
 * never returned.
 */
#include "game/SavedGame.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/GameRules.h"
#include "scenario/Invariants.h"
#include "scenario/ScenarioError.h"
#include "scenario/ScenarioReader.h"

namespace tessarok {
namespace {

// ReadSavedGame checks this prefix before splitting lines, so a file of some other kind gets its
// own message and not a damage report.
constexpr const char* kFirstLine = "Tessarok saved game ";
// The formats the reader takes: the first, and the one that added the
// computer's level (SaveFormatVersion is the newest).
constexpr uint64_t kFirstFormat = 1;
// The Level line is written always but read only from format 2 on; an older file leaves p.Level at
// its default.
constexpr uint64_t kLevelFormat = 2;
// 32 bytes make 64 hex digits a line. ReadHex expects the same split: a 70-byte file gives lines
// of 64, 64 and 12 digits.
constexpr size_t kHexBytesPerLine = 32;

// Indexed by the enum's value, so these names must stay in the order of the PhaseKind and
// AttackOutcome values; Choice gives back that index.
const char* const kPhaseNames[] = {"Movement", "Combat"};
const char* const kOutcomeNames[] = {"DefenderDamaged", "DefenderKilled", "AttackerDamaged", "AttackerKilled",
                                     "NobodyHit"};

// The text of the file, line by line.
class Writer {
public:
    Writer& operator<<(const std::string& text) {
        text_ += text;
        return *this;
    }
    Writer& operator<<(int64_t n) { return *this << std::to_string(n); }
    Writer& operator<<(uint64_t n) { return *this << std::to_string(n); }
    Writer& operator<<(int n) { return *this << static_cast<int64_t>(n); }
    Writer& operator<<(const char* text) { return *this << std::string(text); }
    // Lines strips the carriage return again when reading, so files with bare line feeds also
    // load.
    void End() { text_ += "\r\n"; }
    // This moves the text out and leaves the writer empty, so it is taken once, at the end.
    std::string Text() { return std::move(text_); }

private:
    std::string text_;
};

// Digits are upper case, high half first: byte 0x3C becomes "3C". An empty file writes no lines,
// and ReadHex with size 0 reads none.
void WriteHex(Writer& out, const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    for (size_t at = 0; at < bytes.size(); at += kHexBytesPerLine) {
        std::string line;
        for (size_t i = at; i < std::min(bytes.size(), at + kHexBytesPerLine); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            line += digits[b >> 4];
            line += digits[b & 15];
        }
        out << line;
        out.End();
    }
}

std::string Damaged(int line, const std::string& what) {
    return "The saved game is damaged: line " + std::to_string(line) + ", " + what + ".";
}

// The file's lines, read one at a time, each split at single blanks.
class Lines {
public:
    // A text that ends with a line feed yields no empty last line, because the loop stops when at
    // reaches the size. An unterminated last line is kept but marked cut.
    explicit Lines(const std::string& text) {
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) {
                cut_ = true;  // refused when reading comes to it
                end = text.size();
            }
            std::string line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines_.push_back(std::move(line));
            at = end + 1;
        }
    }

    // After Take this is the 1-based number of the line just taken, which every error message
    // quotes.
    int Number() const { return static_cast<int>(next_); }  // of the line last taken, from 1
    bool AtEnd() const { return next_ >= lines_.size(); }

    const std::string& Take() {
        if (AtEnd()) throw SavedGameError("The saved game is damaged: it ends too early.");
        // The cut line is refused only when reached, so a cut line after End shows up as something
        // following the end.
        if (cut_ && next_ + 1 == lines_.size())
            throw SavedGameError(Damaged(static_cast<int>(next_) + 1, "the file ends in the middle of a line"));
        return lines_[next_++];
    }

    // The next line, which must start with the keyword and hold count numbers
    // (count -1: any number of them, at least one).
    std::vector<std::string> Fields(const std::string& keyword, int count) {
        // Splitting is at each single blank, so two blanks in a row give an empty field, which
        // Value then refuses. For "View 3 5" the fields are View, 3 and 5, and count 2 matches.
        const std::string& line = Take();
        std::vector<std::string> fields;
        size_t at = 0;
        for (;;) {
            const size_t blank = line.find(' ', at);
            fields.push_back(line.substr(at, blank == std::string::npos ? std::string::npos : blank - at));
            if (blank == std::string::npos) break;
            at = blank + 1;
        }
        // The count excludes the keyword, hence the +1. With count -1 at least one number must
        // follow, and Fields("End", 0) needs the line to be exactly "End".
        const bool countRight = count < 0 ? fields.size() >= 2 : fields.size() == static_cast<size_t>(count) + 1;
        if (fields[0] != keyword || !countRight)
            throw SavedGameError(Damaged(Number(), "a \"" + keyword + "\" line was expected"));
        fields.erase(fields.begin());
        return fields;
    }

    // The rest of the next line after the keyword and a blank (a name, which may hold blanks).
    std::string Rest(const std::string& keyword) {
        const std::string& line = Take();
        // The line must begin with the keyword and one blank, and hold something after it; the
        // rest is kept whole, blanks included.
        if (line.rfind(keyword + " ", 0) != 0 || line.size() == keyword.size() + 1)
            throw SavedGameError(Damaged(Number(), "a \"" + keyword + "\" line was expected"));
        return line.substr(keyword.size() + 1);
    }

    int64_t Value(const std::string& field, int64_t low, int64_t high) const {
        int64_t value = 0;
        const char* end = field.data() + field.size();
        // The field must start with a digit or a minus sign, which rules out an empty field, a
        // leading blank and a plus sign.
        const bool plain = !field.empty() && (std::isdigit(static_cast<unsigned char>(field[0])) || field[0] == '-');
        const auto [stop, error] = std::from_chars(field.data(), end, value);
        // The whole field must be the number, and the range is inclusive. A value too big for 64
        // bits fails in from_chars. "Round 0" is refused because 0 is below 1.
        if (!plain || error != std::errc() || stop != end || value < low || value > high)
            throw SavedGameError(Damaged(Number(), "\"" + ShownText(field) + "\" is not a number from " +
                                                       std::to_string(low) + " to " + std::to_string(high)));
        return value;
    }

    // There is no range here; the first character must be a digit, so a minus sign is refused, and
    // overflow past 64 bits is an error.
    uint64_t Unsigned(const std::string& field) const {
        uint64_t value = 0;
        const char* end = field.data() + field.size();
        const auto [stop, error] = std::from_chars(field.data(), end, value);
        if (field.empty() || !std::isdigit(static_cast<unsigned char>(field[0])) || error != std::errc() || stop != end)
            throw SavedGameError(Damaged(Number(), "\"" + ShownText(field) + "\" is not a number"));
        return value;
    }

    int Choice(const std::string& field, const char* const* names, int count) const {
        for (int i = 0; i < count; ++i)
            if (field == names[i]) return i;
        throw SavedGameError(Damaged(Number(), "\"" + ShownText(field) + "\" is not known"));
    }

    // The first 24 characters, with anything outside printable ASCII shown as "?", keep the
    // messages short and printable.
    static std::string ShownText(const std::string& text) {
        std::string shown;
        for (const char c : text.substr(0, 24)) shown += (c >= ' ' && c <= '~') ? c : '?';
        return shown;
    }

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
    bool cut_ = false;  // the last line has no line end
};

std::string ReadHex(Lines& in, size_t size) {
    std::string bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        const std::string& line = in.Take();
        // Each line must hold exactly twice the bytes still due, up to 32. A short or long line is
        // refused rather than realigned.
        const size_t expected = std::min(kHexBytesPerLine, size - bytes.size()) * 2;
        if (line.size() != expected) throw SavedGameError(Damaged(in.Number(), "a line of the scenario's files is cut"));
        for (size_t i = 0; i < line.size(); i += 2) {
            int value = 0;
            for (const char c : {line[i], line[i + 1]}) {
                // Only upper case hex digits are taken, matching WriteHex; a lower case digit
                // counts as a stray character.
                const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                if (digit < 0) throw SavedGameError(Damaged(in.Number(), "the scenario's files hold a stray character"));
                value = value * 16 + digit;
            }
            bytes += static_cast<char>(value);
        }
    }
    return bytes;
}

// The line of the Piece or Side record is kept so that ApplyState's refusals can point to it.
struct SavedPiece {
    int Line = 0;
    Piece Fields;
};
struct SavedSide {
    int Line = 0;
    VictoryPointTotal VictoryPoints = 0;
    bool Eliminated = false;
    uint16_t RoundEliminated = 0;
    std::vector<SavedPiece> Pieces;
};

// Puts the saved state on the scenario read from the saved files, refusing
// what does not fit it.
void ApplyState(Scenario& s, const std::vector<SavedSide>& sides, const SavedPosition& p, int sidesLine) {
    // The scenario rebuilt from the carried files fixes the side count; the saved Sides line must
    // agree with it.
    if (static_cast<int>(sides.size()) != s.SideCount)
        throw SavedGameError(Damaged(sidesLine, "the scenario has " + std::to_string(s.SideCount) + " sides"));
    // Occupancy is cleared first, so only the saved live pieces mark squares and a duplicate can
    // be detected.
    for (int x = 1; x <= s.BoardWidth; ++x)
        for (int y = 1; y <= s.BoardHeight; ++y) s.Board[x][y].OccupantSide = s.Board[x][y].OccupantPiece = 0;
    int standing = 0;
    VictoryPointTotal points = 0;
    for (const SavedSide& saved : sides) points += saved.VictoryPoints;  // each at most MostVictoryPointsOfAnyGame
    // The sum is checked against what this scenario could have given by the saved round, a tighter
    // bound than the reader's per-side limit.
    if (points > MostVictoryPoints(s, p.Round))
        throw SavedGameError(Damaged(sidesLine, "the sides hold more victory points than the game can have given by "
                                                "round " + std::to_string(p.Round)));
    for (int side = 1; side <= s.SideCount; ++side) {
        const SavedSide& saved = sides[static_cast<size_t>(side - 1)];
        Side& sd = s.Sides[side];
        sd.VictoryPoints = saved.VictoryPoints;
        sd.Eliminated = saved.Eliminated;
        sd.RoundEliminated = saved.RoundEliminated;
        // An eliminated side's round must lie between 1 and the saved round.
        if (saved.Eliminated && (saved.RoundEliminated < 1 || saved.RoundEliminated > p.Round))
            throw SavedGameError(Damaged(saved.Line, "the round of the elimination is out of place"));
        if (!saved.Eliminated) ++standing;
        // Side, Index and Name are not in the file; they come from the side, the slot and the
        // piece type, and only slots 1 to PieceCount are filled.
        sd.Pieces = {};
        sd.PieceCount = static_cast<uint8_t>(saved.Pieces.size());
        for (int slot = 1; slot <= sd.PieceCount; ++slot) {
            const SavedPiece& piece = saved.Pieces[static_cast<size_t>(slot - 1)];
            Piece& pc = sd.Pieces[slot];
            pc = piece.Fields;
            if (pc.Type < 1 || pc.Type > s.PieceTypeCount)
                throw SavedGameError(Damaged(piece.Line, "the piece type does not exist"));
            // Dead pieces are also held to the board, though they occupy no square.
            if (!s.IsOnBoard(pc.X, pc.Y)) throw SavedGameError(Damaged(piece.Line, "the piece is off the board"));
            pc.Side = static_cast<uint8_t>(side);
            pc.Index = static_cast<uint8_t>(slot);
            pc.Name = s.PieceTypes[pc.Type].Name;
            if (!pc.Alive) continue;
            if (saved.Eliminated) throw SavedGameError(Damaged(piece.Line, "an eliminated side has a live piece"));
            BoardSquare& square = s.Board[pc.X][pc.Y];
            if (square.OccupantSide != 0) throw SavedGameError(Damaged(piece.Line, "two pieces stand on one square"));
            square.OccupantSide = static_cast<uint8_t>(side);
            square.OccupantPiece = static_cast<uint8_t>(slot);
        }
    }
    // A saved game needs two standing sides, since SaveGame writes nothing once the game is over.
    if (standing < 2) throw SavedGameError(Damaged(sidesLine, "the game was already over"));
    if (s.Header.RoundLimit != 0 && p.Round > s.Header.RoundLimit)
        throw SavedGameError("The saved game is damaged: its round is past the round limit.");
    const int playing = p.Order[p.OrderPosition];
    if (s.Sides[playing].Eliminated) throw SavedGameError("The saved game is damaged: the side playing is eliminated.");
    // A side with no pieces still takes current piece 1, hence the max.
    if (p.CurrentPiece < 1 || p.CurrentPiece > std::max<int>(1, s.Sides[playing].PieceCount))
        throw SavedGameError("The saved game is damaged: the current piece does not exist.");
    // The view shows at most 16 squares across and down.
    const int viewWidth = std::min<int>(s.BoardWidth, 16), viewHeight = std::min<int>(s.BoardHeight, 16);
    // On a board 20 wide, the view is 16 wide and ViewX may run from 1 to 5.
    if (p.ViewX < 1 || p.ViewX > s.BoardWidth - viewWidth + 1 || p.ViewY < 1 || p.ViewY > s.BoardHeight - viewHeight + 1)
        throw SavedGameError("The saved game is damaged: the view lies off the board.");
    // The reader keeps the computer sides strictly rising, so the last one is the largest.
    if (!p.ComputerSides.empty() && p.ComputerSides.back() > s.SideCount)
        throw SavedGameError("The saved game is damaged: the computer plays a side that does not exist.");
    // The reader checked these only against the maxima, and here they are checked against this
    // scenario's counts.
    for (const AttackRecord& a : p.Attacks)
        if (a.AttackerSide > s.SideCount || a.DefenderSide > s.SideCount || a.AttackerType > s.PieceTypeCount ||
            a.DefenderType > s.PieceTypeCount)
            throw SavedGameError("The saved game is damaged: an attack names a side or piece type that does not exist.");
    // An empty text from CheckInvariants means the scenario is consistent; any other text names
    // what is wrong.
    if (const std::string wrong = CheckInvariants(s); !wrong.empty())
        throw SavedGameError("The saved game is damaged: " + wrong + ".");
}

}  // namespace

// Lines go out in the order ReadSavedGame takes them, and each value stays inside the range the
// reader allows.
std::string WriteSavedGame(const SavedPosition& p, const Scenario& s) {
    Writer out;
    out << kFirstLine << SaveFormatVersion;
    out.End();
    out << "Scenario " << p.InfFileName;
    out.End();
    out << "Round " << static_cast<int>(p.Round);
    out.End();
    out << "Order";
    for (const int side : p.Order) out << " " << side;
    out.End();
    // The position is written from 1, and the reader subtracts 1 again.
    out << "Playing " << static_cast<int>(p.OrderPosition + 1) << " " << kPhaseNames[static_cast<int>(p.Phase)];
    out.End();
    out << "Current " << static_cast<int>(p.CurrentPiece);
    out.End();
    out << "View " << p.ViewX << " " << p.ViewY;
    out.End();
    out << "Random " << p.RandomState;
    out.End();
    out << "Computer";
    for (const int side : p.ComputerSides) out << " " << side;
    out.End();
    out << "Level " << ComputerLevelName(p.Level);
    out.End();
    out << "Sides " << static_cast<int>(s.SideCount);
    out.End();
    for (int side = 1; side <= s.SideCount; ++side) {
        const Side& sd = s.Sides[side];
        // The fields are the points, eliminated as 0 or 1, the round of the elimination, and the
        // number of Piece lines that follow.
        out << "Side " << int64_t{sd.VictoryPoints} << " " << (sd.Eliminated ? 1 : 0) << " "
            << static_cast<int>(sd.RoundEliminated) << " " << static_cast<int>(sd.PieceCount);
        out.End();
        for (int slot = 1; slot <= sd.PieceCount; ++slot) {
            const Piece& pc = sd.Pieces[slot];
            out << "Piece";
            // The twelve values are in the order the reader reads v[0] to v[11]. Side, slot and
            // name are left out because ApplyState rebuilds them.
            for (const int v : {static_cast<int>(pc.Type), static_cast<int>(pc.X), static_cast<int>(pc.Y),
                                pc.Alive ? 1 : 0, pc.Damaged ? 1 : 0, pc.Done ? 1 : 0,
                                static_cast<int>(pc.MovementPoints), static_cast<int>(pc.MovementPointsLeft),
                                static_cast<int>(pc.Attacks), static_cast<int>(pc.AttacksLeft),
                                static_cast<int>(pc.AttackStrength), static_cast<int>(pc.DefenseStrength)})
                out << " " << v;
            out.End();
        }
    }
    out << "Attacks " << static_cast<int>(p.Attacks.size());
    out.End();
    if (!p.ComputerSides.empty() && p.ComputerSides.back() > s.SideCount)
        throw SavedGameError("The saved game is damaged: the computer plays a side that does not exist.");
    for (const AttackRecord& a : p.Attacks) {
        out << "Attack " << static_cast<int>(a.Round) << " " << static_cast<int>(a.AttackerSide) << " "
            << static_cast<int>(a.AttackerType) << " " << static_cast<int>(a.DefenderSide) << " "
            << static_cast<int>(a.DefenderType) << " " << kOutcomeNames[static_cast<int>(a.Outcome)];
        // The draws follow the outcome; the reader takes only 2 or 4 of them.
        for (const int d : a.Draws) out << " " << d;
        out.End();
    }
    out << "Files " << static_cast<int>(p.Files.size());
    out.End();
    for (const auto& [name, bytes] : p.Files) {
        // The name comes last because it may hold blanks; the reader splits only at the first
        // blank after the size.
        out << "File " << static_cast<int64_t>(bytes.size()) << " " << name;
        out.End();
        WriteHex(out, bytes);
    }
    out << "End";
    out.End();
    std::string text = out.Text();
    // This is the same bound the reader enforces first. The limit is shifted right by 20 to show
    // it in MiB.
    if (text.size() > LargestSavedGame)
        throw SavedGameError("The saved game would take " + std::to_string(text.size()) +
                             " bytes, and no saved game over " + std::to_string(LargestSavedGame >> 20) + " MiB (" +
                             std::to_string(LargestSavedGame) + " bytes) can be loaded.");
    return text;
}

std::string WriteLoadableSavedGame(const SavedPosition& position, const Scenario& play) {
    std::string text = WriteSavedGame(position, play);
    try {
        // Parsing the text just written catches any state the reader would refuse, so no
        // unloadable text is returned.
        ReadSavedGame(text);
    } catch (const SavedGameError& error) {
        throw SavedGameError(std::string("The saved game would not load. ") + error.what());
    }
    return text;
}

SavedGame ReadSavedGame(const std::string& text) {
    // The size is checked before the text is split into lines.
    if (text.size() > LargestSavedGame)
        throw SavedGameError("The saved game is larger than " + std::to_string(LargestSavedGame >> 20) + " MiB.");
    if (text.rfind(kFirstLine, 0) != 0) throw SavedGameError("This is not a saved game of Tessarok.");
    Lines in(text);
    SavedGame game;
    SavedPosition& p = game.Position;
    uint64_t version = 0;
    {
        const std::string& first = in.Take();
        const std::string number = first.substr(std::string(kFirstLine).size());
        version = in.Unsigned(number);
        // A newer format is refused with its own message; 0 counts as damage.
        if (version > static_cast<uint64_t>(SaveFormatVersion))
            throw SavedGameError("The game was saved by a newer version of Tessarok (format " + Lines::ShownText(number) +
                                 ").");
        if (version < kFirstFormat) throw SavedGameError(Damaged(1, "the version is not known"));
    }
    p.InfFileName = in.Rest("Scenario");
    p.Round = static_cast<uint16_t>(in.Value(in.Fields("Round", 1)[0], 1, 65535));
    const auto order = in.Fields("Order", -1);
    const int orderLine = in.Number();
    // The number of sides is capped before any value is read. Whether the order names each side
    // once is checked after the whole file is read.
    if (order.size() > MaxSides) throw SavedGameError(Damaged(orderLine, "there are too many sides"));
    for (const std::string& side : order) p.Order.push_back(static_cast<int>(in.Value(side, 1, MaxSides)));
    {
        const auto playing = in.Fields("Playing", 2);
        // The position counts from 1 within the order just read, so it always indexes an existing
        // entry.
        p.OrderPosition = static_cast<size_t>(in.Value(playing[0], 1, static_cast<int64_t>(order.size())) - 1);
        p.Phase = static_cast<PhaseKind>(in.Choice(playing[1], kPhaseNames, 2));
    }
    p.CurrentPiece = static_cast<uint8_t>(in.Value(in.Fields("Current", 1)[0], 1, MaxPiecesPerSide));
    {
        const auto view = in.Fields("View", 2);
        p.ViewX = static_cast<int>(in.Value(view[0], 1, MaxBoardSize));
        p.ViewY = static_cast<int>(in.Value(view[1], 1, MaxBoardSize));
    }
    p.RandomState = in.Unsigned(in.Fields("Random", 1)[0]);
    {
        // This line is parsed by hand because it may hold no numbers, which Fields with -1 would
        // refuse.
        const std::string& line = in.Take();
        if (line != "Computer" && line.rfind("Computer ", 0) != 0)
            throw SavedGameError(Damaged(in.Number(), "a \"Computer\" line was expected"));
        // For "Computer 2 4", at starts on the blank at 8, which gives "2" and then "4". A
        // trailing blank gives an empty field, which Value refuses.
        for (size_t at = std::string("Computer").size(); at < line.size();) {
            const size_t next = std::min(line.find(' ', at + 1), line.size());
            const int side = static_cast<int>(in.Value(line.substr(at + 1, next - at - 1), 1, MaxSides));
            // Strictly rising sides rule out duplicates and keep the largest last for ApplyState's
            // check.
            if (!p.ComputerSides.empty() && side <= p.ComputerSides.back())
                throw SavedGameError(Damaged(in.Number(), "the computer's sides are out of order"));
            p.ComputerSides.push_back(side);
            at = next;
        }
    }
    if (version >= kLevelFormat) {
        const std::string name = in.Fields("Level", 1)[0];
        const auto level = ComputerLevelNamed(name);
        if (!level) throw SavedGameError(Damaged(in.Number(), "the computer's level is not easy, normal or hard"));
        p.Level = *level;
    }
    const int sideCount = static_cast<int>(in.Value(in.Fields("Sides", 1)[0], 2, MaxSides));
    const int sidesLine = in.Number();
    std::vector<SavedSide> sides(static_cast<size_t>(sideCount));
    for (SavedSide& side : sides) {
        const auto f = in.Fields("Side", 4);
        side.Line = in.Number();
        // Here the points are held only to any game's bound; ApplyState checks the total against
        // this scenario's bound.
        side.VictoryPoints = in.Value(f[0], 0, MostVictoryPointsOfAnyGame);
        side.Eliminated = in.Value(f[1], 0, 1) == 1;
        side.RoundEliminated = static_cast<uint16_t>(in.Value(f[2], 0, 65535));
        const auto count = static_cast<size_t>(in.Value(f[3], 0, MaxPiecesPerSide));
        for (size_t i = 0; i < count; ++i) {
            const auto v = in.Fields("Piece", 12);
            SavedPiece piece;
            piece.Line = in.Number();
            Piece& pc = piece.Fields;
            pc.Type = static_cast<uint8_t>(in.Value(v[0], 1, MaxPieceTypes));
            pc.X = static_cast<int16_t>(in.Value(v[1], 1, MaxBoardSize));
            pc.Y = static_cast<int16_t>(in.Value(v[2], 1, MaxBoardSize));
            pc.Alive = in.Value(v[3], 0, 1) == 1;
            pc.Damaged = in.Value(v[4], 0, 1) == 1;
            pc.Done = in.Value(v[5], 0, 1) == 1;
            pc.MovementPoints = static_cast<uint8_t>(in.Value(v[6], 0, 255));
            pc.MovementPointsLeft = static_cast<uint8_t>(in.Value(v[7], 0, 255));
            pc.Attacks = static_cast<uint8_t>(in.Value(v[8], 0, 255));
            pc.AttacksLeft = static_cast<uint8_t>(in.Value(v[9], 0, 255));
            pc.AttackStrength = static_cast<uint8_t>(in.Value(v[10], 0, 255));
            pc.DefenseStrength = static_cast<uint8_t>(in.Value(v[11], 0, 255));
            side.Pieces.push_back(piece);
        }
    }
    // The count is capped at MaxAttackLog, the most that LogAttack ever keeps.
    const auto attacks = static_cast<size_t>(in.Value(in.Fields("Attacks", 1)[0], 0, MaxAttackLog));
    for (size_t i = 0; i < attacks; ++i) {
        const auto f = in.Fields("Attack", -1);
        // Six fields plus 2 draws make 8, and with a strike back 4 draws make 10.
        if (f.size() != 8 && f.size() != 10) throw SavedGameError(Damaged(in.Number(), "an attack has 2 or 4 draws"));
        AttackRecord a;
        // An attack cannot come from a round after the saved one.
        a.Round = static_cast<uint16_t>(in.Value(f[0], 1, p.Round));
        a.AttackerSide = static_cast<uint8_t>(in.Value(f[1], 1, MaxSides));
        a.AttackerType = static_cast<uint8_t>(in.Value(f[2], 1, MaxPieceTypes));
        a.DefenderSide = static_cast<uint8_t>(in.Value(f[3], 1, MaxSides));
        a.DefenderType = static_cast<uint8_t>(in.Value(f[4], 1, MaxPieceTypes));
        a.Outcome = static_cast<AttackOutcome>(in.Choice(f[5], kOutcomeNames, 5));
        // Each draw must be 0 to 4, the range DrawR gives.
        for (size_t d = 6; d < f.size(); ++d) a.Draws.push_back(static_cast<int>(in.Value(f[d], 0, 4)));
        p.Attacks.push_back(std::move(a));
    }
    const auto files = in.Value(in.Fields("Files", 1)[0], 1, 3);
    for (int64_t i = 0; i < files; ++i) {
        const std::string rest = in.Rest("File");
        const size_t blank = rest.find(' ');
        // With no blank, the whole rest is taken as the size and the name is empty, which is
        // refused below.
        const auto size = static_cast<size_t>(in.Value(rest.substr(0, blank), 0, kLargestReadFile));
        const std::string name = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
        if (name.empty() || p.Files.count(name) != 0)
            throw SavedGameError(Damaged(in.Number(), "a file of the scenario is unnamed or there twice"));
        p.Files[name] = ReadHex(in, size);
    }
    // After End nothing may follow, not even a cut line.
    in.Fields("End", 0);
    if (!in.AtEnd()) throw SavedGameError(Damaged(in.Number() + 1, "something follows the end"));

    // The order must name every side once.
    std::vector<int> sorted = p.Order;
    // Sorted, the order must read 1, 2, 3 and so on, with no gaps or repeats. Its length is then
    // matched against the Sides count.
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != static_cast<int>(i) + 1) throw SavedGameError(Damaged(orderLine, "the order of the sides is wrong"));
    if (static_cast<int>(p.Order.size()) != sideCount)
        throw SavedGameError(Damaged(orderLine, "the order does not name every side"));

    MemoryFiles memory;
    // The scenario is read from the files carried in the save, by the names the save gives them.
    memory.Files = p.Files;
    game.Play = std::make_unique<Scenario>();
    try {
        SilentProgress silent;
        ReadScenario(*game.Play, p.InfFileName, ReaderProgram::Game, silent, memory);
    } catch (const ScenarioError& error) {
        // The scenario reader's error becomes a SavedGameError, so callers catch just one kind.
        throw SavedGameError(std::string("The scenario in the saved game cannot be read: ") + error.what());
    }
    // The saved state goes on last, because ApplyState needs the scenario's board, piece types and
    // side count.
    ApplyState(*game.Play, sides, p, sidesLine);
    return game;
}

// Every successful read is recorded under its name; a second read of the same name replaces the
// earlier bytes.
FileContents RecordingFiles::Read(const std::string& name) {
    FileContents file = folder_.Read(name);
    if (file.Read) Recorded[name] = file.Bytes;
    return file;
}

}  // namespace tessarok
