// The operator routines of the 86 built-in names, in registration order.
// Each routine works on the operand stack; the part that builds it defines it.
#pragma once

void op_print();      // =
void op_mark();       // [ and mark
void op_proc_begin(); // {
void op_array_end();  // ]
void op_proc_end();   // }
void op_add();
void op_arc();
void op_array();
void op_bind();
void op_clip();
void op_clippath();
void op_closepath();
void op_copy();
void op_cos();
void op_counttomark();
void op_currentgray();
void op_currentlinewidth();
void op_currentmatrix();
void op_currentpoint();
void op_curveto();
void op_cvs();
void op_def();
void op_div();
void op_dup();
void op_eq();
void op_exch();
void op_exit();
void op_false();
void op_fill();
void op_findfont();
void op_for();
void op_grestore();
void op_gsave();
void op_if();
void op_ifelse();
void op_image();
void op_index();
void op_lineto();
void op_lt();
void op_matrix();
void op_moveto();
void op_mul();
void op_neg();
void op_newpath();
void op_pop();
void op_repeat();
void op_restore();
void op_rlineto();
void op_roll();
void op_rmoveto();
void op_rotate();
void op_save();
void op_scale();
void op_scalefont();
void op_setdash();
void op_setfont();
void op_setgray();
void op_setlinecap();
void op_setlinejoin();
void op_setlinewidth();
void op_setmatrix();
void op_setrgbcolor();
void op_showpage();
void op_sin();
void op_string();
void op_stroke();
void op_sub();
void op_translate();
void op_true();
void op_Bold();
void op_Italic();
void op_Kdot();
void op_Ketetra();
void op_Kfstroke();
void op_Kistroke();
void op_Kpend();   // Kpend and KelvPictureEnd
void op_Kpstart(); // Kpstart and KelvPictureStart
void op_Ksboxa();
void op_KelvScale();
void op_Kscale();
void op_Kshowa();
void op_Ktetra();
void op_Plain();
