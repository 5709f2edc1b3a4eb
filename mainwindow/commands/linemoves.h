#pragma once

class TextView;
class cTextMethods;

// "soNUP" and "soNUD": the lines that hold the caret or the selection swap places with the
// line above or below; the same characters stay selected.
class LineMoves {
public:
    LineMoves(TextView &view, const cTextMethods &engine) : m_view(view), m_engine(engine) {}

    void doMoveLinesUp();
    void doMoveLinesDown();

private:
    TextView &m_view;
    const cTextMethods &m_engine;
};
