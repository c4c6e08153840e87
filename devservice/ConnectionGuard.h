#pragma once

#include "GuardedTcpServer.h"
#include "ReadinessPoller.h"
#include "RequestGate.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <deque>

class GatedSocket;

// One client connection of the service. It holds the system socket, reads what the client sends
// through a RequestGate and hands Qt's HTTP server, through a GatedSocket made with the first
// request (the guard is the server's child until then, and that socket's from then on), one
// whole request at a time (head and body together, the body kept once, within the server's
// budget for bodies): the next only once the one before has been answered, and no more than a
// turn's worth before the other connections have had theirs. Answers go out in the order they
// were written; what is written while Qt's server handles a turn's requests goes to the system
// together. When the client ends its stream, or a request or a refusal ends the connection, it is
// closed once every request handed on has been answered and every answer sent; a request that
// will not be answered is never handed on. It also holds each request head and body to a deadline
// of its own and closes a connection that carries no byte either way for the idle time-out, unless
// its answer is still to come or its body waits for room. A newcomer taken above the cap is read
// up to the end of its first head within its window, and goes on only once the server found it a
// place. One that makes way for a newcomer or gets no place answers 503 to the request in progress
// and to each that had arrived behind it, and closes.
class ConnectionGuard : public QObject
{
public:
    // Takes `descriptor`, a connected stream socket, and closes it when done, telling `server`,
    // whose child it is until its first request.
    ConnectionGuard(int descriptor, RequestGate::Check check, GuardedTcpServer &server,
                    const GuardedTcpServer::Limits &limits);
    ~ConnectionGuard() override;

    // Queues bytes of an answer after those written before, shared, not copied.
    void send(const QByteArray &bytes);
    // Queues a copy of bytes of an answer (the small pieces Qt's server writes).
    void sendCopy(const char *data, qint64 size);
    // Bytes of answers not yet handed to the system.
    [[nodiscard]] qint64 unsent() const { return m_unsent; }
    // What is sent from the first call until the matching end goes to the system in one call.
    void beginGathering() { ++m_gathering; }
    void endGathering();
    // No further request is read; the connection closes once what was written is sent.
    void finishWhenAnswered();
    // Closes the connection at once with a reset, dropping what is not sent yet.
    void reset();
    // The answer to the request handed on last is still to come (a delayed fault): the connection
    // is not idle, and the next request waits for it.
    void setAnswerPending(bool pending);
    // Sets TCP_NODELAY on the connection, once.
    void sendWithoutDelay();
    [[nodiscard]] bool sendsWithoutDelay() const;
    // The answer the gate's `verdict` refuses a request with (a head alone to HEAD); it closes
    // the connection.
    [[nodiscard]] static QByteArray refusalOf(RequestGate::Verdict verdict, bool toHeadRequest);
    // The request being answered ends the connection once answered.
    [[nodiscard]] bool closesAfterAnswer() const { return m_gate.endsConnection(); }

private:
    friend class GuardedTcpServer;

    enum class State {
        open, // reading requests
        refusing, // answering 503 to each request that had arrived, then finishing
        finishing, // sending what is left, then closing
        draining, // all sent and the sending side closed; dropping what still comes, briefly
        closed,
    };

    // Where the connection stands as to the cap.
    enum class Place {
        room, // taken above the cap, its first head being read
        placed, // one of the connections the cap counts, or above it by the server's leave
        leaving, // made way for a newcomer, or left the room without a place; sends its last
                 // answers, then closes
    };

    // The server's side: a turn in the round, room for the body that waited for it, and the
    // place of a new connection taken from this idle one.
    void takeTurn();
    // Room was taken for the body (`tookRoom`), or would be there now for a body that waits to be
    // told to go on; false when it is not wanted (any more).
    bool roomGranted(bool tookRoom);
    // Asks the server for a turn in its round, once until it comes.
    void requestTurn();
    void evict() { closeNow(); }
    // The newcomer waited for its place and has it now: its head goes on.
    void placeGranted();
    // The newcomer gets no place: answered 503 when a request of it has begun or arrived (each
    // one), else closed.
    void turnAway();
    // The newcomer gives up its place of the room for the next: what arrived is read first, so a
    // head that came is judged as any; with none, it is turned away.
    void leaveRoom();
    // Answers the request in progress, if any (begun and not handed on yet, or handed on with its
    // answer still to come), and each request that has arrived behind it 503 `service_busy`, in
    // order after the answers already written, the last saying that the connection closes, and
    // closes; with none, it closes once its answers are sent. Requests are read from the system's
    // buffer only as far as had arrived when this began. How a connection that is not idle makes
    // way for a member's newcomer, and how a newcomer without a place is turned away.
    void answerBusy();
    // Goes on answering 503 while the answers unsent leave room; finishes at the end of what had
    // arrived.
    void continueBusy();
    // Reads the next of what had arrived when the connection began to answer 503; false when all
    // of it is read, or the client is gone.
    bool readArrived();
    // Queues the 503 owed to the request in front, saying so when it is the last.
    void queueBusy(bool last);
    // A newcomer of the room that is closing leaves it, for the next.
    void quitRoom();
    // The most that any request this connection carried was sent with: what decides which idle
    // connection makes way for a new one.
    [[nodiscard]] RequestGate::Sender::Standing standing() const { return m_standing; }
    // The member whose session it carried last, when it carried one.
    [[nodiscard]] const QString &memberID() const { return m_memberID; }
    // Bytes of the client's have arrived that the connection has not read yet.
    [[nodiscard]] bool hasArrivedUnread() const;
    // Its window is open and no request of it has begun: it may yet send one, and so does not
    // make way.
    [[nodiscard]] bool unproven() const;

    void readable();
    void writable();
    // Hands the system as much of the answers as it takes now; false when the client is gone.
    bool flushOutput();
    void dropSent(qsizetype count);
    void advance();
    // Hands Qt's server the request gathered in m_request.
    void handRequest();
    // What follows the end of a head that passed: its place, for a newcomer; its body, if any;
    // the request handed on, if it has ended. False when the connection reads no further now.
    bool headPassed(bool requestEnded);
    bool carryOnAfterPlace(bool requestEnded);
    // Hands on the request that has just ended; false when the connection reads no further now.
    bool endRequest();
    void windowEnded();
    void releaseAnswered();
    // The head of a body of `length` has passed: it is refused when it could never fit, and told
    // to go on (when it asks) once it would. False when the connection reads no further now.
    bool startBody(qint64 length);
    // The first bytes of the body are there: it takes its room, or waits for it. False when it
    // waits.
    bool beginBody();
    // The body's room was taken.
    void tookBodyRoom();
    // Lets go of the request being read, and of its room or its wait for room.
    void dropRequest();
    [[nodiscard]] bool canAdvance() const;
    void followDeadline();
    void refuse(const QByteArray &answer);
    void finishIfAnswered();
    void closeNow();
    // What closing tells the server, once.
    void leaveServer();
    void idleTimeout();
    void updateReading();
    void updateIdle();
    [[nodiscard]] bool isIdle() const;
    [[nodiscard]] qsizetype unjudged() const { return m_input.size() - m_inputAt; }

    int m_descriptor;
    GatedSocket *m_socket = nullptr; // made with the first request
    RequestGate m_gate;
    QPointer<GuardedTcpServer> m_server;
    GuardedTcpServer::Limits m_limits;
    State m_state = State::open;
    bool m_leftServer = false;
    ReadinessPoller::Watch m_watch;
    QByteArray m_input; // read from the client, not yet through the gate from m_inputAt on
    qsizetype m_inputAt = 0;
    bool m_streamEnded = false; // the client closed its sending side
    // The request being read as Qt's parser is to read it: its head, then its body so far.
    QByteArray m_request;
    // The body being read: what it is to take of the server's budget when its first byte is
    // there, and whether it has.
    GuardedTcpServer::BodyClaim m_bodyClaim;
    bool m_bodyHoldsRoom = false;
    // A head passed, and its body waits for room in the budget, or to be told to go on.
    bool m_awaitingRoom = false;
    quint64 m_handed = 0; // requests handed on to Qt's server
    bool m_givenToHttpServer = false; // Qt's server has the socket (from the first request on)
    RequestGate::Sender::Standing m_standing = RequestGate::Sender::Standing::none;
    QString m_memberID;
    Place m_place = Place::room;
    quint64 m_placeKey = 0; // its place in the server's order of places
    std::chrono::steady_clock::time_point m_takenAt; // when the server took it
    quint64 m_drainKey = 0; // its place in the server's order of those draining, having left
    quint64 m_leaveKey = 0; // its place in the server's order of those that left
    // Its idle key from when it was taken: a connection that never sends a request counts as idle
    // since then once its window ends.
    quint64 m_acceptKey = 0;
    bool m_windowOpen = true;
    // A newcomer's head passed and waits for a place; whether that head ended its request.
    bool m_awaitingPlace = false;
    bool m_placeRequestEnded = false;
    // The answer still to come was overtaken by a 503 when the connection made way: whatever is
    // written for it is dropped.
    bool m_dropsAnswers = false;
    // While it answers 503: the bytes of the system's buffer still to read, the requests begun so
    // far that are accounted for, and whether the last of them is owed its 503 (and is HEAD).
    qint64 m_busyUnread = 0;
    quint64 m_busyUpTo = 0;
    bool m_busyOwes = false;
    bool m_busyOwedHead = false;
    std::deque<QByteArray> m_output; // answers, the first sent up to m_outputAt
    qsizetype m_outputAt = 0;
    qint64 m_unsent = 0;
    bool m_lastIsCopy = false; // the last piece of m_output is a copy of this guard's own
    int m_gathering = 0;
    bool m_answerPending = false;
    bool m_withoutDelay = false; // TCP_NODELAY is set
    int m_turnLeft = 0; // requests this turn may still carry out
    bool m_turnWanted = false; // waiting in the server's round
    // Until its first read the connection is not taken for idle: what the client sent with it may
    // not have been read yet.
    bool m_fresh = true;
    quint64 m_idleKey = 0; // its place in the server's idle order; 0 while not idle
    QTimer m_idle;
    QTimer m_deadline;
    QTimer m_drain;
    QTimer m_window;
    std::pair<RequestGate::Phase, quint64> m_followed{ RequestGate::Phase::idle, 0 };
};
