/*
 * Compiles a filter expression into a tree once and then evaluates that tree for each row. The
 * Filter constructor runs the Parser, which resolves field names to stored positions, so Matches
 * only indexes into the row and needs its values in the order of the same definition. Precedence
 * comes from the call chain ParseOr, ParseAnd, ParseNot: OR binds weakest and NOT tightest. Syntax
 * errors and unknown fields throw while the Filter is built. Blank text leaves no tree, and every
 * row then matches.
 */
#include "machdata/db/Filter.h"

#include "machdata/db/DatabaseError.h"
#include "platform/NumberFormat.h"
#include "platform/TextUtil.h"

#include <cctype>

namespace machdata {

// The kind decides which members count: a Compare node uses op, a and b, the others only their
// children.
struct Filter::Node {
    enum Kind { Or, And, Not, Compare };
    enum Op { Eq, Ne, Lt, Gt, Le, Ge };
    struct Operand {
        int field = -1;          // stored field index, or -1 for a constant
        FieldValue constant;
    };

    Kind kind = Compare;
    std::unique_ptr<Node> left, right;   // Or, And: both; Not: left
    Op op = Eq;
    Operand a, b;

    static FieldValue ValueOf(const Operand& o, const std::vector<FieldValue>& values)
    {
        // The position is not checked, so the row must carry every stored field of the definition
        // used for parsing.
        return o.field >= 0 ? values[static_cast<std::size_t>(o.field)] : o.constant;
    }

    bool Eval(const std::vector<FieldValue>& values) const
    {
        switch (kind) {
        case Or: return left->Eval(values) || right->Eval(values);
        case And: return left->Eval(values) && right->Eval(values);
        case Not: return !left->Eval(values);
        case Compare: break;
        }
        const FieldValue x = ValueOf(a, values), y = ValueOf(b, values);
        // Nulls are settled before CompareValues, which ranks null below everything and would make
        // "Procedure<5" true for a null field. Here a null Procedure fails "Procedure<5", passes
        // "Procedure<>5", and fails "Procedure<=NULL" although both sides are null.
        if (IsNull(x) || IsNull(y)) {
            const bool same = IsNull(x) && IsNull(y);
            return op == Eq ? same : (op == Ne ? !same : false);
        }
        // Kinds are not converted to each other: a text ranks above any number, so a text field is
        // always greater than 5, even when it holds '3'.
        const int c = CompareValues(x, y);
        switch (op) {
        case Eq: return c == 0;
        case Ne: return c != 0;
        case Lt: return c < 0;
        case Gt: return c > 0;
        case Le: return c <= 0;
        case Ge: return c >= 0;
        }
        return false;
    }
};

namespace {

// Recursive-descent parser in which all methods share the cursor pos_ and leave it just behind
// what they consumed. It keeps references to the text and the definition, so both must outlive it;
// the Filter constructor uses it as a temporary.
class Parser {
public:
    Parser(const std::string& text, const TableDef& def) : text_(text), def_(def) {}

    std::unique_ptr<Filter::Node> Parse()
    {
        auto node = ParseOr();
        SkipBlanks();
        // Text left after a complete expression is an error, so "A=1 B=2" is refused rather than
        // cut after the first comparison.
        if (pos_ != text_.size()) Fail();
        return node;
    }

private:
    using Node = Filter::Node;

    [[noreturn]] void Fail() const
    {
        throw DatabaseError("Invalid filter expression: " + text_);
    }

    void SkipBlanks()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    static bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    // Takes the keyword when it stands next as a whole word.
    bool TakeKeyword(const char* word)
    {
        SkipBlanks();
        const std::string w(word);
        if (text_.size() - pos_ < w.size()) return false;
        if (!platform::SameTextNoCase(std::string_view(text_).substr(pos_, w.size()), w)) return false;
        // Without this check a field such as Notes would be read as the keyword NOT followed by
        // "es". The cursor moves past the word only on a full match.
        if (pos_ + w.size() < text_.size() && IsWordChar(text_[pos_ + w.size()])) return false;
        pos_ += w.size();
        return true;
    }

    std::unique_ptr<Node> Join(Node::Kind kind, std::unique_ptr<Node> l, std::unique_ptr<Node> r)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // Repeated ORs nest to the left. Since each side is a whole ParseAnd, "A=1 or B=2 and C=3" is
    // read as A=1 or (B=2 and C=3).
    std::unique_ptr<Node> ParseOr()
    {
        auto node = ParseAnd();
        while (TakeKeyword("or")) node = Join(Node::Or, std::move(node), ParseAnd());
        return node;
    }

    std::unique_ptr<Node> ParseAnd()
    {
        auto node = ParseNot();
        while (TakeKeyword("and")) node = Join(Node::And, std::move(node), ParseNot());
        return node;
    }

    std::unique_ptr<Node> ParseNot()
    {
        // NOT covers the one comparison or group after it: "not A=1 and B=2" means (not A=1) and
        // B=2. The recursion permits "not not". A field named Not has to stand in brackets here.
        if (TakeKeyword("not")) return Join(Node::Not, ParseNot(), nullptr);
        SkipBlanks();
        // Parentheses group conditions, not operands: "(A=1)" parses but "(A)=1" fails for want of
        // a relation after A.
        if (pos_ < text_.size() && text_[pos_] == '(') {
            ++pos_;
            auto node = ParseOr();
            SkipBlanks();
            if (pos_ >= text_.size() || text_[pos_] != ')') Fail();
            ++pos_;
            return node;
        }
        auto node = std::make_unique<Node>();
        node->a = ParseOperand();
        node->op = ParseRelation();
        node->b = ParseOperand();
        return node;
    }

    Node::Op ParseRelation()
    {
        SkipBlanks();
        auto next = [&](const char* s) {
            const std::string t(s);
            if (text_.compare(pos_, t.size(), t) != 0) return false;
            pos_ += t.size();
            return true;
        };
        // The two-character signs must be tried first. Otherwise "<=5" would be taken as "<" with
        // "=5" left over as an operand, which fails.
        if (next("<>") || next("!=")) return Node::Ne;
        if (next("<=")) return Node::Le;
        if (next(">=")) return Node::Ge;
        if (next("<")) return Node::Lt;
        if (next(">")) return Node::Gt;
        if (next("=")) return Node::Eq;
        Fail();
    }

    Node::Operand ParseOperand()
    {
        SkipBlanks();
        if (pos_ >= text_.size()) Fail();
        Node::Operand o;
        const char c = text_[pos_];
        if (c == '\'') {
            std::string s;
            // A doubled quote stands for one quote in the text, so 'It''s' gives It's. Reaching
            // the end without a closing quote fails.
            for (++pos_;; ++pos_) {
                if (pos_ >= text_.size()) Fail();
                if (text_[pos_] == '\'') {
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                        s += '\'';
                        ++pos_;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                s += text_[pos_];
            }
            o.constant = s;
            return o;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
            const std::size_t start = pos_;
            ++pos_;
            // Letters are swallowed too, so "12abc" is judged as one token and refused as a whole.
            while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
                ++pos_;
            const std::string number = text_.substr(start, pos_ - start);
            int i = 0;
            double d = 0;
            // Plain whole numbers stay integers, which keeps comparisons with integer fields
            // exact. One that does not fit an int is tried as a floating-point number instead.
            if (number.find_first_of(".eE") == std::string::npos && platform::TryStrToInt(number, i))
                o.constant = static_cast<std::int64_t>(i);
            else if (platform::TryStrToFloat(number, d))
                o.constant = d;
            else
                Fail();
            return o;
        }
        std::string name;
        // Brackets allow names with blanks or other signs, such as [Tool Name], and keep a field
        // called Null from being read as the constant.
        if (c == '[') {
            const auto close = text_.find(']', pos_);
            if (close == std::string::npos) Fail();
            name = text_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
        } else {
            while (pos_ < text_.size() && IsWordChar(text_[pos_])) name += text_[pos_++];
            if (name.empty()) Fail();
            // The untouched operand has field -1 and an empty constant, which is exactly the null
            // constant.
            if (platform::SameTextNoCase(name, "null")) return o;
        }
        o.field = def_.StoredIndex(name);
        if (o.field < 0) throw DatabaseError("Field '" + name + "' not found.");
        return o;
    }

    const std::string& text_;
    const TableDef& def_;
    std::size_t pos_ = 0;
};

} // namespace

Filter::Filter(const std::string& text, const TableDef& def)
{
    if (!platform::Trim(text).empty()) root_ = Parser(text, def).Parse();
}

// Destructor and moves are defined here because unique_ptr needs the complete Node to delete it,
// and the header only declares that type.
Filter::~Filter() = default;
Filter::Filter(Filter&&) noexcept = default;
Filter& Filter::operator=(Filter&&) noexcept = default;

bool Filter::Matches(const std::vector<FieldValue>& values) const { return !root_ || root_->Eval(values); }

} // namespace machdata
