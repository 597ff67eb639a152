// Which operator routines have an in-line form.
#include "scrnps/interp/inline_operators.h"

#include "scrnps/interp/operators.h"

namespace {

struct InlineEntry {
    OperatorRoutine routine;
    InlineOperator form;
};

// A form must do what its routine does on the operand stack, since either may run for the same
// operator.
const InlineEntry INLINE_TABLE[] = {
    {op_add, INLINE_ADD}, {op_sub, INLINE_SUB},   {op_mul, INLINE_MUL}, {op_div, INLINE_DIV},
    {op_neg, INLINE_NEG}, {op_sin, INLINE_SIN},   {op_cos, INLINE_COS}, {op_pop, INLINE_POP},
    {op_dup, INLINE_DUP}, {op_exch, INLINE_EXCH}, {op_def, INLINE_DEF},
};

} // namespace

InlineOperator inline_form(OperatorRoutine routine) {
    for (const InlineEntry& entry : INLINE_TABLE) {
        if (entry.routine == routine) return entry.form;
    }
    // An unlisted routine such as op_eq gets 1, not NO_OPERATOR's 0, which would mark its record
    // as no operator.
    return NOT_INLINE;
}
